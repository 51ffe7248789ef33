// The numbers a user enters for a range of ports on the storm page (count
// down, interval, threshold) and the checks Update makes of them.
#pragma once

#include <optional>
#include <string_view>

namespace ondrel {

// The range messages of Update.
inline constexpr const char* kCountDownRangeError = "Count Down range is error!";
inline constexpr const char* kIntervalRangeError = "Time Interval range is error!";
inline constexpr const char* kThresholdRangeError = "Threshold range is error!";

// The three entries as numbers.
struct StormEntries {
  int countDown = 0;  // minutes: 0 (no count down) or 5-30
  int interval = 0;   // seconds: 5-30
  int threshold = 0;  // Kbps, within the model's range
};

// The entries' texts read and checked. Each counts as the number it starts
// with, as the C library's atoi reads it ("12a" is 12; "" and "abc" are 0). The error is the
// message of the last check that fails (count down, then interval, then threshold, so that one
// message at most is shown); null when all pass.
struct StormEntriesCheck {
  StormEntries entries;
  const char* error = nullptr;
};
[[nodiscard]] StormEntriesCheck CheckStormEntries(std::string_view countDown,
                                                  std::string_view interval,
                                                  std::string_view threshold, int thresholdMinimum,
                                                  int thresholdMaximum);

}  // namespace ondrel
