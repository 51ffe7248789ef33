// The rows the MAC-based access control readers make of a switch's values.
#include "features/mac_access_control/mac_readers.h"

#include <gtest/gtest.h>

#include <string>

namespace macauth {
namespace {

using framework::WalkRow;

TEST(MacReaderRows, ShowTheSwitchsValues) {
  EXPECT_EQ(PortStateRowOf(WalkRow{"3", "1"}), (PortStateRow{"3", "Enabled"}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"4", "2"}), (PortStateRow{"4", "Disabled"}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"5", "3"}), (PortStateRow{"5", "Other"}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"6"}), (PortStateRow{"6", "Other"})) << "a missing state";

  const std::string mac("\x00\xA0\xC9\x01\x02\x03\xFF", 7);
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, "staff", "1"}),
            (MacEntryRow{"00A0C9010203", "staff", "Create"}))
      << "six bytes of a longer value";
  EXPECT_EQ(MacEntryRowOf(WalkRow{"\x12\x34", "guests", "6"}),
            (MacEntryRow{"123400000000", "guests", "Create"}))
      << "a short MAC reads as if padded with zero bytes; the row status does not matter";
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, std::string("staff\0\0\0", 8), "1"}),
            (MacEntryRow{"00A0C9010203", "staff", "Create"}))
      << "a VLAN name padded with zero bytes reads as text";

  struct GlobalCase {
    WalkRow values;
    GlobalState shown;
  };
  const GlobalCase globals[] = {
      {{"2", "2"}, {.adminEnabled = true, .methodRadius = true}},
      {{"1", "1"}, {.adminEnabled = false, .methodRadius = false}},
      {{"3", "3"}, {.adminEnabled = false, .methodRadius = false}},
      {{"2", "1"}, {.adminEnabled = true, .methodRadius = false}},
      {{"2"}, {.adminEnabled = true, .methodRadius = false}},
  };
  for (const GlobalCase& c : globals)
    EXPECT_EQ(GlobalStateOf(c.values), c.shown) << testing::PrintToString(c.values);
}

}  // namespace
}  // namespace macauth
