// Where the progress bar of "Apply to Switch" stands.
#pragma once

#include <functional>
#include <optional>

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

// Where the bar stands while "Apply to Switch" writes switch `switchIndex`
// (from 0) of `switchCount`, after `sent` of its `requestsPerSwitch`
// requests (0: before the first); nullopt leaves it where it is. A page
// whose bar moves otherwise than per request passes its own rule.
using ApplyProgressRule = std::function<std::optional<int>(int switchIndex, int sent,
                                                           int requestsPerSwitch, int switchCount)>;

// The bar moves with every request (ApplyProgress); a switch without
// requests moves it once, to 100 x (switchIndex + 1) / switchCount.
[[nodiscard]] std::optional<int> ProgressPerRequest(int switchIndex, int sent,
                                                    int requestsPerSwitch, int switchCount);
// The bar moves once per switch, before its first request, to
// 100 x (switchIndex + 1) / switchCount.
[[nodiscard]] std::optional<int> ProgressPerSwitch(int switchIndex, int sent, int requestsPerSwitch,
                                                   int switchCount);

// The bar moves with the requests of the port rows only (ProgressPerRequest
// over them): the first `portRows` requests of each switch; the requests
// after them (global settings, further tables) leave it where it is.
[[nodiscard]] ApplyProgressRule ProgressOverPortRows(int portRows);
// ProgressOverPortRows where the rows are all requests of a switch but its
// last `trailingRequests`.
[[nodiscard]] ApplyProgressRule ProgressPerPortRow(int trailingRequests);

}  // namespace framework
