// Where the progress bar of "Apply to Switch" stands.
#pragma once

namespace framework {

inline constexpr int kProgressLower = 0;
inline constexpr int kProgressUpper = 100;

// After request `request` (from 1) of switch `switchIndex` (from 0), with
// `requestsPerSwitch` requests for each of `switchCount` switches:
// 100 x (switchIndex x requestsPerSwitch + request) / (requestsPerSwitch x
// switchCount), rounded down. A switch without requests counts as done:
// 100 x (switchIndex + 1) / switchCount. 100 after the last request of the
// last switch.
[[nodiscard]] int ApplyProgress(int switchIndex, int request, int requestsPerSwitch,
                                int switchCount);

}  // namespace framework
