// The rows the MAC-based access control readers make of a switch's values.
#include "features/mac_access_control/mac_readers.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/feature_page/testing/cells.h"

namespace macauth {
namespace {

using framework::Cell;
using framework::WalkRow;
using framework::testing_page::kNotReadCell;
using framework::testing_page::OtherKindAt;
using framework::testing_page::ReadAs;
using framework::testing_page::UnnamedAs;

// Only values 1 and 2 have names; any other state is kept as unnamed with the text "Other".
TEST(MacReaderRows, PortStatesOtherThan1And2ShowOtherAndAreNotWritten) {
  EXPECT_EQ(PortStateRowOf(WalkRow{"3", "1"}), (PortStateRow{ReadAs("3"), ReadAs("Enabled")}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"4", "2"}), (PortStateRow{ReadAs("4"), ReadAs("Disabled")}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"5", "3"}), (PortStateRow{ReadAs("5"), UnnamedAs("Other")}));
  // Not read is not "Other": it shows nothing.
  EXPECT_EQ(PortStateRowOf(WalkRow{"6"}), (PortStateRow{ReadAs("6"), kNotReadCell}))
      << "a missing state";
  // A state value of another kind counts as not read, not as "Other".
  EXPECT_EQ(PortStateRowOf(OtherKindAt({"7", "1"}, 1)), (PortStateRow{ReadAs("7"), kNotReadCell}));
}

TEST(MacReaderRows, MacEntriesKeepTheNameAsReadAndAreCreatedOnlyOfValuesRead) {
  // Seven bytes, of which only the first six make the shown MAC.
  const std::string mac("\x00\xA0\xC9\x01\x02\x03\xFF", 7);
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, "staff", "1"}),
            (MacEntryRow{ReadAs("00A0C9010203"), ReadAs("staff"), ReadAs("Create")}))
      << "six bytes of a longer value";
  // Two bytes pad out with zeros to 123400000000; row status 6 still shows "Create".
  EXPECT_EQ(MacEntryRowOf(WalkRow{"\x12\x34", "guests", "6"}),
            (MacEntryRow{ReadAs("123400000000"), ReadAs("guests"), ReadAs("Create")}))
      << "a short MAC reads as if padded with zero bytes; the row status does not matter";

  // The shown text drops the trailing zero bytes, while asRead keeps all eight for writing back.
  const std::string padded("staff\0\0\0", 8);
  Cell paddedName = ReadAs("staff");
  paddedName.asRead = padded;
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, padded, "1"}),
            (MacEntryRow{ReadAs("00A0C9010203"), paddedName, ReadAs("Create")}))
      << "a VLAN name padded with zero bytes shows as text and keeps its bytes";
  EXPECT_EQ(paddedName.Octets(), padded);

  // Each position of another kind blanks only its own cell and leaves the other two read.
  const WalkRow honest = {mac, "staff", "1"};
  EXPECT_EQ(MacEntryRowOf(OtherKindAt(honest, 0)),
            (MacEntryRow{kNotReadCell, ReadAs("staff"), ReadAs("Create")}))
      << "no MAC of 00:00:00:00:00:00 made of a value of another kind";
  EXPECT_EQ(MacEntryRowOf(OtherKindAt(honest, 1)),
            (MacEntryRow{ReadAs("00A0C9010203"), kNotReadCell, ReadAs("Create")}));
  EXPECT_EQ(MacEntryRowOf(OtherKindAt(honest, 2)),
            (MacEntryRow{ReadAs("00A0C9010203"), ReadAs("staff"), kNotReadCell}));
}

// An entry is the row its index names only when its MAC (exactly 6 bytes)
// says so; any other is left out.
TEST(MacReaderRows, AnEntryIsTakenOnlyWhenItsMacIsItsIndex) {
  // The index is the six MAC bytes in decimal: 00 A0 C9 01 02 03 gives 0.160.201.1.2.3.
  const std::string mac("\x00\xA0\xC9\x01\x02\x03", 6);
  const std::string index = "0.160.201.1.2.3";
  // A taken row carries the index it was read under.
  MacEntryRow taken = {ReadAs("00A0C9010203"), ReadAs("staff"), ReadAs("Create")};
  taken.readIndex = index;
  EXPECT_EQ(IndexedMacEntryRowOf({index, WalkRow{mac, "staff", "1"}}), taken);
  struct Case {
    const char* what;
    WalkRow values;
  };
  // A wrong byte, a wrong length, or a MAC of another kind: in each case the row is dropped.
  const Case leftOut[] = {
      {"another MAC", {std::string("\x00\xA0\xC9\x01\x02\x09", 6), "staff", "1"}},
      {"a MAC of 2 bytes", {"\x12\x34", "staff", "1"}},
      {"a MAC of 7 bytes", {mac + '\xFF', "staff", "1"}},
      {"a MAC not read", OtherKindAt({mac, "staff", "1"}, 0)},
  };
  for (const Case& c : leftOut)
    EXPECT_EQ(IndexedMacEntryRowOf({index, c.values}), std::nullopt) << c.what;
}

TEST(MacReaderRows, GlobalsAreNamedOnlyFor1And2) {
  struct GlobalCase {
    WalkRow values;
    GlobalState shown;
  };
  // Admin 2 and 1 name Enabled and Disabled, method 2 and 1 name RADIUS and Local; 3 stays unnamed
  // with empty text, and a missing second value leaves the method not read.
  const GlobalCase globals[] = {
      {{"2", "2"}, {ReadAs("Enabled"), ReadAs("RADIUS")}},
      {{"1", "1"}, {ReadAs("Disabled"), ReadAs("Local")}},
      {{"3", "3"}, {UnnamedAs(""), UnnamedAs("")}},
      {{"2", "1"}, {ReadAs("Enabled"), ReadAs("Local")}},
      {{"2"}, {ReadAs("Enabled"), kNotReadCell}},
      {OtherKindAt({"2", "1"}, 0), {kNotReadCell, ReadAs("Local")}},
  };
  for (const GlobalCase& c : globals)
    EXPECT_EQ(GlobalStateOf(c.values), c.shown) << testing::PrintToString(c.values);
}

}  // namespace
}  // namespace macauth
