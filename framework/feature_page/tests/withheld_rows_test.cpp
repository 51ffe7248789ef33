// The box that names the rows an Apply withheld: one line per switch, one
// per row withheld there with why, each in the page's words.
#include "framework/feature_page/withheld_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace framework {
namespace {

// A page's string table.
const std::map<UINT, std::string> kStrings = {
    {1, "Not written:"},           {2, "Switch %s:"},
    {3, "server %s, client %s"},   {4, "%s: unclear."},
    {5, "%s: %d bytes, port %d."},
};
// Each field holds the id of one text in kStrings, so the expected box reads as those texts
// filled.
constexpr WithheldRowTexts kTexts = {
    .heading = 1, .switchLine = 2, .rowName = 3, .unclear = 4, .mapTooNarrow = 5};

std::string Text(UINT id) {
  return kStrings.at(id);
}

// This box has no blank lines and no "- " marker; each row line is indented by two spaces.
TEST(WithheldRows, NameEachSwitchAndEachRowWithheldThereAndWhy) {
  const std::vector<SwitchWithheld> switches = {
      {.ip = "10.0.0.2",
       .rows = {{.name = {"10.9.9.1", "00A0C9010203"}, .why = {}},
                {.name = {"10.9.9.2", "001122334455"},
                 .why = {.why = WithheldWhy::kMapTooNarrow, .port = 33, .mapBytes = 4}}}},
      {.ip = "10.0.0.3", .rows = {{.name = {"10.9.9.1", "00A0C9010203"}, .why = {}}}},
  };
  EXPECT_EQ(WithheldRowsText(switches, kTexts, &Text),
            "Not written:\n"
            "Switch 10.0.0.2:\n"
            "  server 10.9.9.1, client 00A0C9010203: unclear.\n"
            "  server 10.9.9.2, client 001122334455: 4 bytes, port 33.\n"
            "Switch 10.0.0.3:\n"
            "  server 10.9.9.1, client 00A0C9010203: unclear.");

  WithheldRowTexts withoutMaps = kTexts;
  // With id 0, the map-too-narrow row falls back to unclear, and Text is never asked for id 0,
  // which would throw.
  withoutMaps.mapTooNarrow = 0;
  EXPECT_EQ(WithheldRowsText(std::vector<SwitchWithheld>(switches.begin(), switches.begin() + 1),
                             withoutMaps, &Text),
            "Not written:\n"
            "Switch 10.0.0.2:\n"
            "  server 10.9.9.1, client 00A0C9010203: unclear.\n"
            "  server 10.9.9.2, client 001122334455: unclear.")
      << "a page without port maps has no other words";
}

TEST(WithheldRows, MarksTakeTheValuesInOrderAndOnlyOnce) {
  // Trace: the first "%s" takes "a%s" and is not filled again, "%d" takes "4", and the last "%s"
  // has no value left, so it stays.
  EXPECT_EQ(FillMarks("%s is %d, not %s", {"a%s", "4"}), "a%s is 4, not %s")
      << "a value's own marks are not filled, and a mark without a value stays";
  // With no marks to fill, the text comes back unchanged and the extra value is ignored.
  EXPECT_EQ(FillMarks("no marks", {"x"}), "no marks");
  // An empty value removes its mark, so only "7" remains.
  EXPECT_EQ(FillMarks("%s%d", {"", "7"}), "7");
}

}  // namespace
}  // namespace framework
