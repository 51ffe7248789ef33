/*
 * Checks the count down, interval and threshold texts that the storm page's Update receives. Each
 * text is read as its leading decimal number. The count down and interval must fall in fixed
 * ranges, and the threshold in the range the caller passes from the model. The result is one
 * message or null.
 */
#include "features/storm_control/storm_entries.h"

#include "platform/base/decimal_text.h"

namespace ondrel {
namespace {

constexpr int kNoCountDown = 0;
constexpr int kCountDownMinimum = 5;
constexpr int kCountDownMaximum = 30;
constexpr int kIntervalMinimum = 5;
constexpr int kIntervalMaximum = 30;

bool Within(int value, int minimum, int maximum) {
  return value >= minimum && value <= maximum;
}

}  // namespace

const char* CheckStormEntries(std::string_view countDown, std::string_view interval,
                              std::string_view threshold, int thresholdMinimum,
                              int thresholdMaximum) {
  const int countDownValue = platform::DecimalPrefixValue(countDown);
  const int intervalValue = platform::DecimalPrefixValue(interval);
  const int thresholdValue = platform::DecimalPrefixValue(threshold);

  const char* error = nullptr;
  // Later checks overwrite error, so the last failure wins; a count down of 3 and a threshold of
  // 10 under 512-1024000 yield kThresholdRangeError.
  if (!(countDownValue == kNoCountDown ||
        Within(countDownValue, kCountDownMinimum, kCountDownMaximum))) {
    error = kCountDownRangeError;
  }
  if (!Within(intervalValue, kIntervalMinimum, kIntervalMaximum))
    error = kIntervalRangeError;
  if (!Within(thresholdValue, thresholdMinimum, thresholdMaximum))
    error = kThresholdRangeError;
  return error;
}

}  // namespace ondrel
