// The rows the port security readers make of a switch's values.
#include "features/port_security/security_readers.h"

#include <gtest/gtest.h>

namespace velloc {
namespace {

using framework::Cell;
using framework::CellState;
using framework::WalkRow;

Cell Read(const char* text) {
  return {.text = text, .state = CellState::kRead};
}

TEST(SecurityReaders, RowsShowTheValuesReadInTheirTexts) {
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"5", "2", "8", "3"}),
            (PortSecurityRow{Read("5"), Read("Enabled"), Read("8"), Read("DeleteOnTimeout")}));
  // A state the page has no name for shows "other", and is never written.
  const Cell other{.text = "other", .state = CellState::kUnnamed};
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"7", "9", "0", "1"}),
            (PortSecurityRow{Read("7"), other, Read("0"), other}));
  // Values missing, or of another kind, are not read: nothing made up.
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"5"}), (PortSecurityRow{Read("5"), {}, {}, {}}))
      << "missing values";
  WalkRow otherKind{"6", "2", "8", "3"};
  otherKind.MarkNotRead(1);
  EXPECT_EQ(PortSecurityRowOf(otherKind).adminState, Cell{});

  EXPECT_EQ(BindingRowOf(WalkRow{"12", "4"}), (BindingRow{"12", "4"}));
  EXPECT_EQ(BindingRowOf(WalkRow{}), (BindingRow{"", ""}));
}

TEST(SecurityReaders, TheTrapLogStateReadOrNone) {
  EXPECT_EQ(TrapLogOf(WalkRow{"2"}), Read("Enabled"));
  EXPECT_EQ(TrapLogOf(WalkRow{"3"}), Read("Disabled"));
  for (const char* value : {"1", "4", ""})
    EXPECT_EQ(TrapLogOf(WalkRow{value}), Cell{.state = CellState::kUnnamed}) << value;
  EXPECT_EQ(TrapLogOf(WalkRow{}), Cell{}) << "nothing read";
}

}  // namespace
}  // namespace velloc
