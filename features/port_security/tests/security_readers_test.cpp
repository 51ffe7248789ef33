// The rows the port security readers make of a switch's values.
#include "features/port_security/security_readers.h"

#include <gtest/gtest.h>

namespace velloc {
namespace {

TEST(SecurityReaders, RowsShowTheValuesReadInTheirTexts) {
  using framework::WalkRow;
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"5", "2", "8", "3"}),
            (PortSecurityRow{"5", "Enabled", "8", "DeleteOnTimeout"}));
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"7", "9", "0", "4"}),
            (PortSecurityRow{"7", "other", "0", "DeleteOnReset"}));
  EXPECT_EQ(PortSecurityRowOf(WalkRow{"5"}), (PortSecurityRow{"5", "other", "", "other"}))
      << "missing values";
  EXPECT_EQ(BindingRowOf(WalkRow{"12", "4"}), (BindingRow{"12", "4"}));
  EXPECT_EQ(BindingRowOf(WalkRow{}), (BindingRow{"", ""}));
}

}  // namespace
}  // namespace velloc
