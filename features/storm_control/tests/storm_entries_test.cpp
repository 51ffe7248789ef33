// The checks of the numbers entered for a range of ports.
#include "features/storm_control/storm_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace ondrel {
namespace {

TEST(StormEntries, ShowTheLastFailingChecksMessage) {
  struct Case {
    const char* countDown;
    const char* interval;
    const char* threshold;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {"0", "5", "512", nullptr},
      {"", "30", "1024000", nullptr},  // an empty count down is 0
      {"5", "17", "600", nullptr},
      {"30", "5", "512", nullptr},
      {"4", "5", "512", kCountDownRangeError},
      {"31", "5", "512", kCountDownRangeError},
      {"1", "5", "512", kCountDownRangeError},
      {"12a", "5", "512", nullptr},  // read as 12
      {" 5", "5", "512", nullptr},
      {"-0", "5", "512", nullptr},
      {"4x", "5", "512", kCountDownRangeError},
      {"0", "4", "512", kIntervalRangeError},
      {"0", "31", "512", kIntervalRangeError},
      {"0", "", "512", kIntervalRangeError},
      {"0", "5", "511", kThresholdRangeError},
      {"0", "5", "1024001", kThresholdRangeError},
      {"0", "5", "", kThresholdRangeError},  // 0, below this range
      {"0", "5", "99999999999", kThresholdRangeError},
      {"0", "5x", "600y", nullptr},
      {"40", "5", "100", kThresholdRangeError},  // one message, the last failing check's
      {"40", "2", "512", kIntervalRangeError},
      {"40", "2", "100", kThresholdRangeError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.countDown) + "/" + c.interval + "/" + c.threshold);
    const char* error = CheckStormEntries(c.countDown, c.interval, c.threshold, 512, 1024000);
    if (c.error)
      EXPECT_STREQ(error, c.error);
    else
      EXPECT_EQ(error, nullptr);
  }
  // On the models whose range starts at 0, an empty threshold passes.
  EXPECT_EQ(CheckStormEntries("", "07", "0", 0, 255000), nullptr);
  EXPECT_EQ(CheckStormEntries("12a", "5", "", 0, 255000), nullptr);
}

}  // namespace
}  // namespace ondrel
