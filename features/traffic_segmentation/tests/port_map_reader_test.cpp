// The rows the segmentation reader makes of a switch's values.
#include "features/traffic_segmentation/port_map_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace mervel {
namespace {

using framework::Cell;
using framework::WalkRow;

// A row whose both cells were read: the bitmap shown as `forwarding`, its
// bytes kept.
PortMapRow Read(std::string port, std::string forwarding, std::string bitmap) {
  return {{.text = std::move(port), .state = framework::CellState::kRead},
          {.text = std::move(forwarding),
           .state = framework::CellState::kRead,
           .asRead = std::move(bitmap)}};
}

TEST(PortMapRows, ShowEveryPortOfEveryByteTheSwitchGave) {
  const std::string krt4210("\x0F\x00\x00\x00\xFF", 5);
  EXPECT_EQ(PortMapRowOf(WalkRow{"2", krt4210}), Read("2", "5-8,33-40", krt4210));
  const std::string wide("\x80\x00\x00\x00\x00\x00\x00\x01", 8);
  EXPECT_EQ(PortMapRowOf(WalkRow{"1", wide}), Read("1", "1,64", wide));
  EXPECT_EQ(PortMapRowOf(WalkRow{"3", "\xC0"}), Read("3", "1-2", "\xC0"));

  std::string map96(96, '\0');
  map96[0] = '\x80';
  map96[31] = '\x01';
  map96[95] = '\x01';
  EXPECT_EQ(PortMapRowOf(WalkRow{"28", map96}), Read("28", "1,256,768", map96));
  EXPECT_EQ(PortMapRowOf(WalkRow{"28", ""}), Read("28", "", "")) << "an empty bitmap";
}

// A value the row lacks, or that came of another kind, shows empty and is a
// cell not read: the row is not written back.
TEST(PortMapRows, AValueNotReadIsACellNotRead) {
  WalkRow otherKind{"2", ""};
  otherKind.MarkNotRead(1);
  for (const WalkRow& values : {WalkRow{"4"}, otherKind}) {
    const Cell port{.text = values[0], .state = framework::CellState::kRead};
    EXPECT_EQ(PortMapRowOf(values), (PortMapRow{port, Cell{}}));
  }
  WalkRow portOfOtherKind{"", std::string(4, '\xFF')};
  portOfOtherKind.MarkNotRead(0);
  EXPECT_EQ(PortMapRowOf(portOfOtherKind).sourcePort, Cell{});
  EXPECT_TRUE(PortMapRowOf(portOfOtherKind).forwardingPorts.IsRead());
}

}  // namespace
}  // namespace mervel
