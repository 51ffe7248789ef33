// What the screening readers make of a switch's values.
#include "features/dhcp_screening/screening_readers.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/feature_page/testing/feature_page_harness.h"

namespace wentar {
namespace {

using framework::testing_page::Bytes;

TEST(ScreeningRows, PortStateIsEnabledOnlyForTheValue1) {
  EXPECT_EQ(PortStateRowOf({"7", "1"}), (PortStateRow{"7", "Enabled"}));
  EXPECT_EQ(PortStateRowOf({"7", "2"}), (PortStateRow{"7", "Disabled"}));
  EXPECT_EQ(PortStateRowOf({"7", "3"}), (PortStateRow{"7", "Disabled"}));
  EXPECT_EQ(PortStateRowOf({"7", "11"}), (PortStateRow{"7", "Disabled"}));
  EXPECT_EQ(PortStateRowOf({"7"}), (PortStateRow{"7", "Disabled"})) << "a missing value";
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
              (FilterRow{"10.0.0.1", c.shownMac, c.shownPorts}));
  }
}

TEST(ScreeningRows, GlobalsOfTheSwitchsValues) {
  struct Case {
    const char* trapLog;
    const char* duration;
    GlobalState shown;
  };
  const Case cases[] = {
      {"1", "1", {TrapLogState::kEnabled, SuppressDuration::kOneMinute}},
      {"2", "2", {TrapLogState::kDisabled, SuppressDuration::kFiveMinutes}},
      {"0", "3", {TrapLogState::kDisabled, SuppressDuration::kThirtyMinutes}},
      {"1", "9", {TrapLogState::kEnabled, SuppressDuration::kThirtyMinutes}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trapLog) + "/" + c.duration);
    EXPECT_EQ(GlobalStateOf({c.trapLog, c.duration}), c.shown);
  }
}

}  // namespace
}  // namespace wentar
