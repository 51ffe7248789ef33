// What the loopback readers make of a switch's values.
#include "features/loopback_detection/loopback_readers.h"

#include <gtest/gtest.h>

namespace kastrin {
namespace {

using framework::Cell;
using framework::CellState;

Cell Read(const char* text) {
  return {.text = text, .state = CellState::kRead};
}

TEST(LoopbackReaders, PortRowsByPosition) {
  EXPECT_EQ(PortRowOf({"7", "1", "2"}), (LoopbackPortRow{Read("7"), Read("Enabled"), "Loop"}));
  EXPECT_EQ(PortRowOf({"8", "2", "9"}), (LoopbackPortRow{Read("8"), Read("Disabled"), "None"}));
  // A state neither name stands for shows "Other": no state the page names.
  EXPECT_EQ(
      PortRowOf({"6", "3", "1"}),
      (LoopbackPortRow{Read("6"), Cell{.text = "Other", .state = CellState::kUnnamed}, "Normal"}));
  // Values missing, or of another kind, are not read: nothing made up.
  EXPECT_EQ(PortRowOf({"9"}), (LoopbackPortRow{Read("9"), Cell{}, ""}));
  framework::WalkRow otherKind{"5", "1", "1"};
  otherKind.MarkNotRead(1);
  EXPECT_EQ(PortRowOf(otherKind), (LoopbackPortRow{Read("5"), Cell{}, "Normal"}));
}

TEST(LoopbackReaders, GlobalCellsByPosition) {
  EXPECT_EQ(GlobalCellsOf({"1", "10", "60", "2"}),
            (GlobalCells{Read("Enabled"), Read("10"), Read("Port Based"), Read("60")}));
  EXPECT_EQ(GlobalCellsOf({"2", "5", "0"}),
            (GlobalCells{Read("Disabled"), Read("5"), {}, Read("0")}))
      << "a model without a mode object";
  // A state or mode no name stands for shows no entry and is not written.
  const Cell unnamed{.state = CellState::kUnnamed};
  EXPECT_EQ(GlobalCellsOf({"3", "7", "0", "5"}),
            (GlobalCells{unnamed, Read("7"), unnamed, Read("0")}));
  framework::WalkRow otherKind{"1", "10", "60", "2"};
  otherKind.MarkNotRead(1);
  EXPECT_EQ(GlobalCellsOf(otherKind).interval, Cell{});
}

}  // namespace
}  // namespace kastrin
