// The columns the storm reader walks and the rows it makes of them.
#include "features/storm_control/storm_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/feature_page/model_table.h"

namespace ondrel {
namespace {

using framework::WalkRow;

constexpr const char* kEntry = "1.3.6.1.4.1.171.12.25.3.1.1";

std::string Column(int column) {
  return std::string(kEntry) + "." + std::to_string(column);
}

const StormModel& Model(const char* deviceType) {
  return *framework::FindModelRow(StormModels(), deviceType);
}

TEST(StormReadColumns, FollowTheModelsThresholdAndShutdownForeverColumns) {
  const std::vector<std::string> common = {Column(1), Column(3), Column(4), Column(5), Column(6)};
  std::vector<std::string> krt4110 = common;
  krt4110.insert(krt4110.end(), {Column(2), Column(7), Column(8)});
  EXPECT_EQ(StormReadColumns(Model("KRT4110")), krt4110);

  std::vector<std::string> krt4310 = common;
  krt4310.insert(krt4310.end(), {Column(10), Column(7), Column(8), Column(9)});
  EXPECT_EQ(StormReadColumns(Model("KRT4310")), krt4310);
}

TEST(StormRows, ShowTheSwitchsValues) {
  struct Case {
    WalkRow values;  // port, broadcast, multicast, unknown unicast, action, threshold,
                     // count down, interval[, shutdown forever]
    StormRow shown;
  };
  const Case cases[] = {
      {{"1", "1", "1", "1", "1", "512", "0", "5", "1"},
       {"1", "None", "Shutdown", "512", "0", "5", "yes"}},
      {{"2", "2", "1", "1", "2", "64", "5", "30", "2"},
       {"2", "Broadcast", "Drop", "64", "5", "30", "no"}},
      {{"3", "1", "2", "1", "3", "0", "30", "6", "0"},
       {"3", "Multicast", "Drop", "0", "30", "6", "no"}},
      {{"4", "1", "1", "2", "0", "1", "7", "8", "1"},
       {"4", "Unknown unicast", "Drop", "1", "7", "8", "yes"}},
      {{"5", "2", "2", "1", "1", "9", "0", "5", "2"},
       {"5", "Broadcast+Multicast", "Shutdown", "9", "0", "5", "no"}},
      {{"6", "2", "1", "2", "1", "9", "0", "5", "2"},
       {"6", "Broadcast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}},
      {{"7", "1", "2", "2", "1", "9", "0", "5", "2"},
       {"7", "Multicast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}},
      {{"8", "2", "2", "2", "1", "9", "0", "5", "2"},
       {"8", "Broadcast+Multicast+Unknown unicast", "Shutdown", "9", "0", "5", "no"}},
      // Flags that name no type: the type stays empty rather than guessed.
      {{"9", "3", "1", "1", "2", "9", "0", "5", "2"}, {"9", "", "Drop", "9", "0", "5", "no"}},
      {{"10", "2", "0", "1", "2", "9", "0", "5", "2"}, {"10", "", "Drop", "9", "0", "5", "no"}},
      // Without the shutdown-forever column (KRT4110) its cell stays empty.
      {{"11", "2", "1", "1", "2", "9", "0", "5"}, {"11", "Broadcast", "Drop", "9", "0", "5", ""}},
      {{"12"}, {"12", "", "Drop", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front());
    EXPECT_EQ(StormRowOf(c.values), c.shown);
  }
}

}  // namespace
}  // namespace ondrel
