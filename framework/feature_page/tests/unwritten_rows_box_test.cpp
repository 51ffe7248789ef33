// The box that names the rows an Apply did not write: the rows withheld and
// the deletions not sent, each part with its heading, one line per switch,
// one per row there with why, each in the page's words.
#include "framework/feature_page/unwritten_rows_box.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace framework {
namespace {

// A page's string table.
const std::map<UINT, std::string> kStrings = {
    {1, "Not written:"},
    {2, "Switch %s:"},
    {3, "server %s, client %s"},
    {4, "%s: unclear."},
    {5, "%s: %d bytes, port %d."},
    {6, "Not deleted:"},
    {7, "%s: never written here."},
    {8, "%s: no answer when sent."},
};
// Each field holds the id of one text in kStrings, so each expected box below reads as those texts
// with their marks filled.
constexpr UnwrittenRowTexts kTexts = {.switchLine = 2,
                                      .rowName = 3,
                                      .withheldHeading = 1,
                                      .unclear = 4,
                                      .mapTooNarrow = 5,
                                      .notDeletedHeading = 6,
                                      .nothingWritten = 7,
                                      .unansweredWhenSent = 8};

// map::at throws on an id the table lacks, so a lookup of id 0 or of a wrong field fails the test
// instead of yielding an empty text.
std::string Text(UINT id) {
  return kStrings.at(id);
}

// Two values per row name, filling the two "%s" of rowName in order: the server's address, then
// the client.
const std::vector<std::string> kFilter1 = {"10.9.9.1", "00A0C9010203"};
const std::vector<std::string> kFilter2 = {"10.9.9.2", "001122334455"};

// A default-valued reason is worded as unclear; kFilter1 under both switches shows each switch
// names its own rows.
TEST(UnwrittenRows, NameEachSwitchAndEachRowWithheldThereAndWhy) {
  const std::vector<SwitchUnwritten> switches = {
      {.ip = "10.0.0.2",
       .withheld = {{.name = kFilter1, .why = {}},
                    {.name = kFilter2,
                     .why = {.why = WithheldWhy::kMapTooNarrow, .port = 33, .mapBytes = 4}}}},
      {.ip = "10.0.0.3", .withheld = {{.name = kFilter1, .why = {}}}},
  };
  // No trailing newline follows: heading, blank line, then per switch its line and one "- " line
  // per row, with a blank line before the next switch.
  EXPECT_EQ(UnwrittenRowsText(switches, kTexts, &Text),
            "Not written:\n"
            "\n"
            "Switch 10.0.0.2:\n"
            "- server 10.9.9.1, client 00A0C9010203: unclear.\n"
            "- server 10.9.9.2, client 001122334455: 4 bytes, port 33.\n"
            "\n"
            "Switch 10.0.0.3:\n"
            "- server 10.9.9.1, client 00A0C9010203: unclear.");

  UnwrittenRowTexts withoutMaps = kTexts;
  // With id 0, the map-too-narrow row must fall back to unclear; had the code looked up id 0, Text
  // would throw.
  withoutMaps.mapTooNarrow = 0;
  EXPECT_EQ(UnwrittenRowsText(std::vector<SwitchUnwritten>(switches.begin(), switches.begin() + 1),
                              withoutMaps, &Text),
            "Not written:\n"
            "\n"
            "Switch 10.0.0.2:\n"
            "- server 10.9.9.1, client 00A0C9010203: unclear.\n"
            "- server 10.9.9.2, client 001122334455: unclear.")
      << "a page without port maps has no other words";
}

// The deletions not sent have a part of their own, after the rows withheld
// (whose heading says the switches were not saved); a switch names only the
// parts it has rows in.
TEST(UnwrittenRows, NameTheDeletionsNotSentUnderAHeadingOfTheirOwn) {
  const std::vector<SwitchUnwritten> switches = {
      {.ip = "10.0.0.1", .notDeleted = {{.name = kFilter1, .why = NotDeletedWhy::kNothingWritten}}},
      {.ip = "10.0.0.2", .withheld = {{.name = kFilter2, .why = {}}}},
      {.ip = "10.0.0.3",
       .withheld = {{.name = kFilter1, .why = {}}},
       .notDeleted = {{.name = kFilter2, .why = NotDeletedWhy::kUnansweredWhenSent},
                      {.name = kFilter1, .why = NotDeletedWhy::kNothingWritten}}},
      {.ip = "10.0.0.4"},
  };
  EXPECT_EQ(UnwrittenRowsText(switches, kTexts, &Text),
            "Not written:\n"
            "\n"
            "Switch 10.0.0.2:\n"
            "- server 10.9.9.2, client 001122334455: unclear.\n"
            "\n"
            "Switch 10.0.0.3:\n"
            "- server 10.9.9.1, client 00A0C9010203: unclear.\n"
            "\n"
            "Not deleted:\n"
            "\n"
            "Switch 10.0.0.1:\n"
            "- server 10.9.9.1, client 00A0C9010203: never written here.\n"
            "\n"
            "Switch 10.0.0.3:\n"
            "- server 10.9.9.2, client 001122334455: no answer when sent.\n"
            "- server 10.9.9.1, client 00A0C9010203: never written here.");
  EXPECT_EQ(UnwrittenRowsText(std::vector<SwitchUnwritten>(switches.begin(), switches.begin() + 1),
                              kTexts, &Text),
            "Not deleted:\n"
            "\n"
            "Switch 10.0.0.1:\n"
            "- server 10.9.9.1, client 00A0C9010203: never written here.")
      << "no row withheld: no part of them";
  EXPECT_EQ(UnwrittenRowsText(std::vector<SwitchUnwritten>(switches.begin() + 3, switches.end()),
                              kTexts, &Text),
            "")
      << "no row at all: no box";
}

}  // namespace
}  // namespace framework
