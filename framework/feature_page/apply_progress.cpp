/*
 * Computes the bar's position from counts alone: ApplyProgress does the arithmetic, the Progress
 * functions decide at which request the bar moves, and the port-row rules return lambdas that
 * carry the row count into OverPortRows.
 */
#include "framework/feature_page/apply_progress.h"

#include <algorithm>

namespace framework {

int ApplyProgress(int switchIndex, int request, int requestsPerSwitch, int switchCount) {
  // With no switches the bar is full, and no division by zero can happen.
  if (switchCount <= 0)
    return kProgressUpper;
  // A switch without requests is treated as one request sent, so switch 1 of 4 gives 100 x 2 / 4 =
  // 50.
  if (requestsPerSwitch <= 0) {
    requestsPerSwitch = 1;
    request = 1;
  }
  // Wide enough for any count of rows and switches.
  const long long done = static_cast<long long>(switchIndex) * requestsPerSwitch + request;
  const long long all = static_cast<long long>(requestsPerSwitch) * switchCount;
  // Multiplying before dividing keeps precision: request 3 of 5 on switch 1 of 4 gives 100 x 8 /
  // 20 = 40.
  return static_cast<int>(kProgressUpper * done / all);
}

std::optional<int> ProgressPerRequest(int switchIndex, int sent, int requestsPerSwitch,
                                      int switchCount) {
  if (requestsPerSwitch <= 0)
    return ApplyProgress(switchIndex, 0, 0, switchCount);
  if (sent == 0)
    return std::nullopt;
  return ApplyProgress(switchIndex, sent, requestsPerSwitch, switchCount);
}

std::optional<int> ProgressPerSwitch(int switchIndex, int sent, int, int switchCount) {
  if (sent != 0)
    return std::nullopt;
  return ApplyProgress(switchIndex, 0, 0, switchCount);
}

namespace {

std::optional<int> OverPortRows(int portRows, int switchIndex, int sent, int switchCount) {
  // With 10 port rows, requests 11 and up leave the bar; with 0 rows only the call before the
  // first request moves it.
  if (sent > portRows)
    return std::nullopt;
  return ProgressPerRequest(switchIndex, sent, portRows, switchCount);
}

}  // namespace

ApplyProgressRule ProgressOverPortRows(int portRows) {
  portRows = std::max(portRows, 0);
  return [portRows](int switchIndex, int sent, int, int switchCount) {
    return OverPortRows(portRows, switchIndex, sent, switchCount);
  };
}

ApplyProgressRule ProgressPerPortRow(int trailingRequests) {
  // With 12 requests per switch and 2 trailing, the first 10 move the bar; fewer requests than
  // trailing ones clamp to 0 rows.
  return [trailingRequests](int switchIndex, int sent, int requestsPerSwitch, int switchCount) {
    return OverPortRows(std::max(requestsPerSwitch - trailingRequests, 0), switchIndex, sent,
                        switchCount);
  };
}

}  // namespace framework
