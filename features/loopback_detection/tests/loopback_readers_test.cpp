// What the loopback readers make of a switch's values.
#include "features/loopback_detection/loopback_readers.h"

#include <gtest/gtest.h>

#include <optional>

namespace kastrin {
namespace {

TEST(LoopbackReaders, RowsAndGlobalValuesByPosition) {
  EXPECT_EQ(PortRowOf({"7", "1", "2"}), (LoopbackPortRow{"7", "Enabled", "Loop"}));
  EXPECT_EQ(PortRowOf({"8", "2", "9"}), (LoopbackPortRow{"8", "Disabled", "None"}));
  EXPECT_EQ(PortRowOf({"9"}), (LoopbackPortRow{"9", "Disabled", "None"})) << "missing values";

  EXPECT_EQ(GlobalValuesOf({"1", "10", "60", "2"}), (GlobalValues{"1", "10", "60", "2"}));
  EXPECT_EQ(GlobalValuesOf({"2", "5", "0"}), (GlobalValues{"2", "5", "0", std::nullopt}))
      << "a model without a mode object";
}

}  // namespace
}  // namespace kastrin
