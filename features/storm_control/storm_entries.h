// The numbers a user enters for a range of ports on the storm page (count
// down, interval, threshold) and the checks Update makes of them.
#pragma once

#include <string_view>

namespace ondrel {

// The range messages of Update.
inline constexpr const char* kCountDownRangeError = "Count Down range is error!";
inline constexpr const char* kIntervalRangeError = "Time Interval range is error!";
inline constexpr const char* kThresholdRangeError = "Threshold range is error!";

// The message of the last check of the entries' texts that fails (count
// down, then interval, then threshold, so that one message at most is
// shown); null when all pass. Each text counts as the number it starts
// with, as the C library's atoi reads it ("12a" is 12; "" and "abc" are 0):
// a count down of 0 means none, and an empty entry passes where 0 is within
// its range (Update then sets nothing of it: the row editor's
// BoxEntry::kNumber).
[[nodiscard]] const char* CheckStormEntries(std::string_view countDown, std::string_view interval,
                                            std::string_view threshold, int thresholdMinimum,
                                            int thresholdMaximum);

}  // namespace ondrel
