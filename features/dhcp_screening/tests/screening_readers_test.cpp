// What the screening readers make of a switch's values.
#include "features/dhcp_screening/screening_readers.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/feature_page/testing/feature_page_harness.h"

namespace wentar {
namespace {

using framework::Cell;
using framework::CellState;
using framework::WalkRow;
using framework::testing_page::Bytes;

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

TEST(ScreeningRows, PortStatesAreNamedOnlyFor1And2) {
  EXPECT_EQ(PortStateRowOf({"7", "1"}), (PortStateRow{Read("7"), Read("Enabled")}));
  EXPECT_EQ(PortStateRowOf({"7", "2"}), (PortStateRow{Read("7"), Read("Disabled")}));
  // Any other value still shows "Disabled", but as a state the page cannot
  // name: it is not written back.
  EXPECT_EQ(PortStateRowOf({"7", "3"}), (PortStateRow{Read("7"), Unnamed("Disabled")}));
  EXPECT_EQ(PortStateRowOf({"7", "11"}), (PortStateRow{Read("7"), Unnamed("Disabled")}));
  EXPECT_EQ(PortStateRowOf({"7"}), (PortStateRow{Read("7"), kNotRead})) << "a missing value";
  EXPECT_EQ(PortStateRowOf(OtherKindAt({"7", "1"}, 1)), (PortStateRow{Read("7"), kNotRead}));
  EXPECT_EQ(PortStateRowOf(OtherKindAt({"7", "1"}, 0)), (PortStateRow{kNotRead, Read("Enabled")}));
}

TEST(ScreeningRows, FilterRowsShowTheMacAndPorts1To32OfShortOrLongValues) {
  struct Case {
    std::string mac;
    std::string portMap;
    const char* shownMac;
    const char* shownPorts;
  };
  const Case cases[] = {
      {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), Bytes({0xE8, 0, 0, 0}), "00A0C9010203",
       "1-3,5"},
      {Bytes({0xAB, 0xCD}), Bytes({0xF0, 0x80}), "ABCD00000000", "1-4,9"},
      {Bytes({1, 2, 3, 4, 5, 6, 7, 8}), Bytes({0, 0, 0, 0x01, 0xFF}), "010203040506", "32"},
      {"", "", "000000000000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownMac);
    EXPECT_EQ(FilterRowOf({"10.0.0.1", c.mac, c.portMap}),
              (FilterRow{Read("10.0.0.1"), Read(c.shownMac), Read(c.shownPorts)}));
  }
}

TEST(ScreeningRows, AFilterValueMissingOrOfAnotherKindIsNotRead) {
  const WalkRow honest = {"10.0.0.1", Bytes({0, 0xA0, 0xC9, 1, 2, 3}), Bytes({0xE8, 0, 0, 0})};
  const FilterRow read = {Read("10.0.0.1"), Read("00A0C9010203"), Read("1-3,5")};
  for (std::size_t index = 0; index < honest.size(); ++index) {
    SCOPED_TRACE(index);
    FilterRow expected = read;
    Cell FilterRow::*cells[] = {&FilterRow::serverIp, &FilterRow::mac, &FilterRow::ports};
    expected.*cells[index] = kNotRead;
    EXPECT_EQ(FilterRowOf(OtherKindAt(honest, index)), expected);
  }
  EXPECT_EQ(FilterRowOf({"10.0.0.1", honest[1]}),
            (FilterRow{Read("10.0.0.1"), Read("00A0C9010203"), kNotRead}))
      << "an entry lacking its port map";
}

TEST(ScreeningRows, GlobalsOfTheSwitchsValues) {
  struct Case {
    WalkRow values;
    GlobalState shown;
  };
  const Case cases[] = {
      {{"1", "1"}, {Read("Enabled"), Read("1 min")}},
      {{"2", "2"}, {Read("Disabled"), Read("5 mins")}},
      {{"2", "3"}, {Read("Disabled"), Read("30 mins")}},
      // Values without a name: no choice shown, nothing written.
      {{"0", "3"}, {Unnamed(""), Read("30 mins")}},
      {{"1", "9"}, {Read("Enabled"), Unnamed("")}},
      {{"1"}, {Read("Enabled"), kNotRead}},
      {OtherKindAt({"1", "1"}, 0), {kNotRead, Read("1 min")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_EQ(GlobalStateOf(c.values), c.shown);
  }
}

}  // namespace
}  // namespace wentar
