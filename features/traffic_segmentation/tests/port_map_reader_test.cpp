// The rows the segmentation readers make of a switch's values.
#include "features/traffic_segmentation/port_map_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace mervel {
namespace {

using framework::WalkRow;

TEST(PortMapRows, ReadTheFirstBytesOfTheBitmapAsTheModelShowsThem) {
  const std::string krt4210("\x0F\x00\x00\x00\xFF", 5);
  EXPECT_EQ(PortMapRowOf8(WalkRow{"2", krt4210}, false), (PortMapRow{"2", "5-8"}));
  const std::string wide("\x80\x00\x00\x00\x00\x00\x00\x01\xFF", 9);
  EXPECT_EQ(PortMapRowOf8(WalkRow{"1", wide}, true), (PortMapRow{"1", "1,64"}));
  EXPECT_EQ(PortMapRowOf8(WalkRow{"1", wide}, false), (PortMapRow{"1", "1"}));
  EXPECT_EQ(PortMapRowOf8(WalkRow{"3", "\xC0"}, true), (PortMapRow{"3", "1-2"}));

  std::string map32(40, '\0');
  map32[0] = '\x80';
  map32[31] = '\x01';
  map32[32] = '\xFF';  // beyond the 32 bytes read
  EXPECT_EQ(PortMapRowOf32(WalkRow{"28", map32}), (PortMapRow{"28", "1,256"}));
  EXPECT_EQ(PortMapRowOf32(WalkRow{"28", ""}), (PortMapRow{"28", ""})) << "an empty bitmap";
}

// A bitmap the row lacks, or that came of another kind, shows no ports and
// leaves the row's forwarding ports unknown: the row is not written back.
TEST(PortMapRows, ABitmapNotReadLeavesTheForwardingPortsUnknown) {
  WalkRow otherKind{"2", ""};
  otherKind.MarkNotRead(1);
  for (const WalkRow& values : {WalkRow{"4"}, otherKind}) {
    const std::string& port = values[0];
    EXPECT_EQ(PortMapRowOf8(values, false), (PortMapRow{port, "", false}));
    EXPECT_EQ(PortMapRowOf32(values), (PortMapRow{port, "", false}));
  }
}

}  // namespace
}  // namespace mervel
