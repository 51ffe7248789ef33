// The rows the segmentation readers make of a switch's values.
#include "features/traffic_segmentation/port_map_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace mervel {
namespace {

using framework::Cell;
using framework::WalkRow;

// A row whose both cells were read, shown as given.
PortMapRow Read(std::string port, std::string forwarding) {
  return {{.text = std::move(port), .state = framework::CellState::kRead},
          {.text = std::move(forwarding), .state = framework::CellState::kRead}};
}

TEST(PortMapRows, ReadTheFirstBytesOfTheBitmapAsTheModelShowsThem) {
  const std::string krt4210("\x0F\x00\x00\x00\xFF", 5);
  EXPECT_EQ(PortMapRowOf8(WalkRow{"2", krt4210}, false), Read("2", "5-8"));
  const std::string wide("\x80\x00\x00\x00\x00\x00\x00\x01\xFF", 9);
  EXPECT_EQ(PortMapRowOf8(WalkRow{"1", wide}, true), Read("1", "1,64"));
  EXPECT_EQ(PortMapRowOf8(WalkRow{"1", wide}, false), Read("1", "1"));
  EXPECT_EQ(PortMapRowOf8(WalkRow{"3", "\xC0"}, true), Read("3", "1-2"));

  std::string map32(40, '\0');
  map32[0] = '\x80';
  map32[31] = '\x01';
  map32[32] = '\xFF';  // beyond the 32 bytes read
  EXPECT_EQ(PortMapRowOf32(WalkRow{"28", map32}), Read("28", "1,256"));
  EXPECT_EQ(PortMapRowOf32(WalkRow{"28", ""}), Read("28", "")) << "an empty bitmap";
}

// A value the row lacks, or that came of another kind, shows empty and is a
// cell not read: the row is not written back.
TEST(PortMapRows, AValueNotReadIsACellNotRead) {
  WalkRow otherKind{"2", ""};
  otherKind.MarkNotRead(1);
  for (const WalkRow& values : {WalkRow{"4"}, otherKind}) {
    const Cell port{.text = values[0], .state = framework::CellState::kRead};
    EXPECT_EQ(PortMapRowOf8(values, false), (PortMapRow{port, Cell{}}));
    EXPECT_EQ(PortMapRowOf32(values), (PortMapRow{port, Cell{}}));
  }
  WalkRow portOfOtherKind{"", std::string(4, '\xFF')};
  portOfOtherKind.MarkNotRead(0);
  EXPECT_EQ(PortMapRowOf8(portOfOtherKind, false).sourcePort, Cell{});
  EXPECT_TRUE(PortMapRowOf8(portOfOtherKind, false).forwardingPorts.IsRead());
}

}  // namespace
}  // namespace mervel
