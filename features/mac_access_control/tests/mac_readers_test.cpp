// The rows the MAC-based access control readers make of a switch's values.
#include "features/mac_access_control/mac_readers.h"

#include <gtest/gtest.h>

#include <string>

namespace macauth {
namespace {

using framework::Cell;
using framework::CellState;
using framework::WalkRow;

Cell Read(std::string text) {
  return {.text = std::move(text), .state = CellState::kRead};
}
Cell Unnamed(std::string text) {
  return {.text = std::move(text), .state = CellState::kUnnamed};
}
const Cell kNotRead{};

// `values` with value `index` of another kind than the reader expects.
WalkRow OtherKindAt(WalkRow values, std::size_t index) {
  values[index].clear();
  values.MarkNotRead(index);
  return values;
}

TEST(MacReaderRows, PortStatesOtherThan1And2ShowOtherAndAreNotWritten) {
  EXPECT_EQ(PortStateRowOf(WalkRow{"3", "1"}), (PortStateRow{Read("3"), Read("Enabled")}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"4", "2"}), (PortStateRow{Read("4"), Read("Disabled")}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"5", "3"}), (PortStateRow{Read("5"), Unnamed("Other")}));
  // Not read is not "Other": it shows nothing.
  EXPECT_EQ(PortStateRowOf(WalkRow{"6"}), (PortStateRow{Read("6"), kNotRead})) << "a missing state";
  EXPECT_EQ(PortStateRowOf(OtherKindAt({"7", "1"}, 1)), (PortStateRow{Read("7"), kNotRead}));
}

TEST(MacReaderRows, MacEntriesKeepTheNameAsReadAndAreCreatedOnlyOfValuesRead) {
  const std::string mac("\x00\xA0\xC9\x01\x02\x03\xFF", 7);
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, "staff", "1"}),
            (MacEntryRow{Read("00A0C9010203"), Read("staff"), Read("Create")}))
      << "six bytes of a longer value";
  EXPECT_EQ(MacEntryRowOf(WalkRow{"\x12\x34", "guests", "6"}),
            (MacEntryRow{Read("123400000000"), Read("guests"), Read("Create")}))
      << "a short MAC reads as if padded with zero bytes; the row status does not matter";

  const std::string padded("staff\0\0\0", 8);
  Cell paddedName = Read("staff");
  paddedName.asRead = padded;
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, padded, "1"}),
            (MacEntryRow{Read("00A0C9010203"), paddedName, Read("Create")}))
      << "a VLAN name padded with zero bytes shows as text and keeps its bytes";
  EXPECT_EQ(paddedName.Octets(), padded);

  const WalkRow honest = {mac, "staff", "1"};
  EXPECT_EQ(MacEntryRowOf(OtherKindAt(honest, 0)),
            (MacEntryRow{kNotRead, Read("staff"), Read("Create")}))
      << "no MAC of 00:00:00:00:00:00 made of a value of another kind";
  EXPECT_EQ(MacEntryRowOf(OtherKindAt(honest, 1)),
            (MacEntryRow{Read("00A0C9010203"), kNotRead, Read("Create")}));
  EXPECT_EQ(MacEntryRowOf(OtherKindAt(honest, 2)),
            (MacEntryRow{Read("00A0C9010203"), Read("staff"), kNotRead}));
}

TEST(MacReaderRows, GlobalsAreNamedOnlyFor1And2) {
  struct GlobalCase {
    WalkRow values;
    GlobalState shown;
  };
  const GlobalCase globals[] = {
      {{"2", "2"}, {Read("Enabled"), Read("RADIUS")}},
      {{"1", "1"}, {Read("Disabled"), Read("Local")}},
      {{"3", "3"}, {Unnamed(""), Unnamed("")}},
      {{"2", "1"}, {Read("Enabled"), Read("Local")}},
      {{"2"}, {Read("Enabled"), kNotRead}},
      {OtherKindAt({"2", "1"}, 0), {kNotRead, Read("Local")}},
  };
  for (const GlobalCase& c : globals)
    EXPECT_EQ(GlobalStateOf(c.values), c.shown) << testing::PrintToString(c.values);
}

}  // namespace
}  // namespace macauth
