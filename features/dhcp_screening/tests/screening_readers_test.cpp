// What the screening readers make of a switch's values.
#include "features/dhcp_screening/screening_readers.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/feature_page/testing/cells.h"
#include "framework/feature_page/testing/feature_page_harness.h"

namespace wentar {
namespace {

using framework::Cell;
using framework::WalkRow;
using framework::testing_page::Bytes;
using framework::testing_page::kNotReadCell;
using framework::testing_page::OtherKindAt;
using framework::testing_page::ReadAs;
using framework::testing_page::ReadMapAs;
using framework::testing_page::UnnamedAs;

TEST(ScreeningRows, PortStatesAreNamedOnlyFor1And2) {
  // Only values 1 and 2 get a name; the port-number cell passes through as read.
  EXPECT_EQ(PortStateRowOf({"7", "1"}), (PortStateRow{ReadAs("7"), ReadAs("Enabled")}));
  EXPECT_EQ(PortStateRowOf({"7", "2"}), (PortStateRow{ReadAs("7"), ReadAs("Disabled")}));
  // Any other value shows "Other", a state the page cannot name: it is not
  // written back.
  EXPECT_EQ(PortStateRowOf({"7", "3"}), (PortStateRow{ReadAs("7"), UnnamedAs("Other")}));
  EXPECT_EQ(PortStateRowOf({"7", "11"}), (PortStateRow{ReadAs("7"), UnnamedAs("Other")}));
  // A row of one value has no state cell. OtherKindAt(row, i) marks value i as being of another
  // kind: only that cell becomes not read, and the other cell still reads normally.
  EXPECT_EQ(PortStateRowOf({"7"}), (PortStateRow{ReadAs("7"), kNotReadCell})) << "a missing value";
  EXPECT_EQ(PortStateRowOf(OtherKindAt({"7", "1"}, 1)), (PortStateRow{ReadAs("7"), kNotReadCell}));
  EXPECT_EQ(PortStateRowOf(OtherKindAt({"7", "1"}, 0)),
            (PortStateRow{kNotReadCell, ReadAs("Enabled")}));
}

TEST(ScreeningRows, FilterRowsShowTheMacAndEveryPortOfTheMap) {
  struct Case {
    std::string mac;
    std::string portMap;
    const char* shownMac;
    const char* shownPorts;
  };
  // The MAC is shown as exactly 6 bytes: two bytes are padded with zeros, and eight are cut to the
  // first six. Map F0 80 gives ports 1-4 and 9. Map 00 00 00 01 FF gives port 32 from the low bit
  // of the fourth byte and ports 33-40 from the fifth. An 8-byte map reaches port 33. Empty values
  // show a zero MAC and no ports.
  const Case cases[] = {
      {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), Bytes({0xE8, 0, 0, 0}), "00A0C9010203",
       "1-3,5"},
      {Bytes({0xAB, 0xCD}), Bytes({0xF0, 0x80}), "ABCD00000000", "1-4,9"},
      {Bytes({1, 2, 3, 4, 5, 6, 7, 8}), Bytes({0, 0, 0, 0x01, 0xFF}), "010203040506", "32-40"},
      {Bytes({1, 2, 3, 4, 5, 6}), Bytes({0xE8, 0, 0, 0, 0x80, 0, 0, 0}), "010203040506",
       "1-3,5,33"},
      {"", "", "000000000000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownMac);
    EXPECT_EQ(
        FilterRowOf({"10.0.0.1", c.mac, c.portMap}),
        (FilterRow{ReadAs("10.0.0.1"), ReadAs(c.shownMac), ReadMapAs(c.shownPorts, c.portMap)}));
  }
}

TEST(ScreeningRows, AFilterValueMissingOrOfAnotherKindIsNotRead) {
  const WalkRow honest = {"10.0.0.1", Bytes({0, 0xA0, 0xC9, 1, 2, 3}), Bytes({0xE8, 0, 0, 0})};
  const FilterRow read = {ReadAs("10.0.0.1"), ReadAs("00A0C9010203"),
                          ReadMapAs("1-3,5", honest[2])};
  for (std::size_t index = 0; index < honest.size(); ++index) {
    SCOPED_TRACE(index);
    FilterRow expected = read;
    // Member pointers in column order let each pass spoil one value and expect only that cell to
    // be not read.
    Cell FilterRow::*cells[] = {&FilterRow::serverIp, &FilterRow::mac, &FilterRow::ports};
    expected.*cells[index] = kNotReadCell;
    EXPECT_EQ(FilterRowOf(OtherKindAt(honest, index)), expected);
  }
  EXPECT_EQ(FilterRowOf({"10.0.0.1", honest[1]}),
            (FilterRow{ReadAs("10.0.0.1"), ReadAs("00A0C9010203"), kNotReadCell}))
      << "an entry lacking its port map";
}

// A filter row is the row its index names only when its server IP and its
// MAC (exactly 6 bytes) say so; any other is left out.
TEST(ScreeningRows, AFilterRowIsTakenOnlyWhenItsKeyColumnsAreItsIndex) {
  // The index is the server IP followed by the six MAC bytes in decimal: 0.160.201.1.2.3 for 00 A0
  // C9 01 02 03.
  const std::string index = "10.0.0.1.0.160.201.1.2.3";
  const std::string mac = Bytes({0, 0xA0, 0xC9, 1, 2, 3});
  const std::string map = Bytes({0xE8, 0, 0, 0});
  FilterRow taken = {ReadAs("10.0.0.1"), ReadAs("00A0C9010203"), ReadMapAs("1-3,5", map)};
  // A taken row carries, in readIndex, the index it was read under.
  taken.readIndex = index;
  EXPECT_EQ(IndexedFilterRowOf({index, {"10.0.0.1", mac, map}}), taken);
  FilterRow withoutPorts = taken;
  withoutPorts.ports = kNotReadCell;
  EXPECT_EQ(IndexedFilterRowOf({index, OtherKindAt({"10.0.0.1", mac, map}, 2)}), withoutPorts)
      << "the port map is no key";
  struct Case {
    const char* what;
    WalkRow values;
  };
  // Each case breaks one key column. A key value that is missing or of another kind counts as a
  // mismatch, not as a row with that cell not read.
  const Case leftOut[] = {
      {"another server IP", {"10.0.0.9", mac, map}},
      {"another MAC", {"10.0.0.1", Bytes({0, 0xA0, 0xC9, 1, 2, 9}), map}},
      {"a MAC of 5 bytes", {"10.0.0.1", Bytes({0, 0xA0, 0xC9, 1, 2}), map}},
      {"a MAC of 7 bytes", {"10.0.0.1", Bytes({0, 0xA0, 0xC9, 1, 2, 3, 0}), map}},
      {"a server IP not read", OtherKindAt({"10.0.0.1", mac, map}, 0)},
      {"a MAC not read", OtherKindAt({"10.0.0.1", mac, map}, 1)},
      {"no MAC", {"10.0.0.1"}},
  };
  for (const Case& c : leftOut)
    EXPECT_EQ(IndexedFilterRowOf({index, c.values}), std::nullopt) << c.what;
  // This index lacks the last byte of the MAC, so the row is rejected even though its columns
  // match.
  EXPECT_EQ(IndexedFilterRowOf({"10.0.0.1.0.160.201.1.2", {"10.0.0.1", mac, map}}), std::nullopt)
      << "an index too short";
}

TEST(ScreeningRows, GlobalsOfTheSwitchsValues) {
  struct Case {
    WalkRow values;
    GlobalState shown;
  };
  // The first value is the trap log (1 Enabled, 2 Disabled) and the second is the duration (1, 2
  // and 3 for 1, 5 and 30 mins). A single value leaves the duration not read, and a value of
  // another kind leaves only its own cell not read.
  const Case cases[] = {
      {{"1", "1"}, {ReadAs("Enabled"), ReadAs("1 min")}},
      {{"2", "2"}, {ReadAs("Disabled"), ReadAs("5 mins")}},
      {{"2", "3"}, {ReadAs("Disabled"), ReadAs("30 mins")}},
      // Values without a name: no choice shown, nothing written.
      {{"0", "3"}, {UnnamedAs(""), ReadAs("30 mins")}},
      {{"1", "9"}, {ReadAs("Enabled"), UnnamedAs("")}},
      {{"1"}, {ReadAs("Enabled"), kNotReadCell}},
      {OtherKindAt({"1", "1"}, 0), {kNotReadCell, ReadAs("1 min")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_EQ(GlobalStateOf(c.values), c.shown);
  }
}

}  // namespace
}  // namespace wentar
