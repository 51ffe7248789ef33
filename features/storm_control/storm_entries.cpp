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

StormEntriesCheck CheckStormEntries(std::string_view countDown, std::string_view interval,
                                    std::string_view threshold, int thresholdMinimum,
                                    int thresholdMaximum) {
  // Each text counts as the number it starts with ("12a" is 12, "" and "abc"
  // are 0); the cells then get that number, which is what the switch takes.
  const int countDownValue = platform::DecimalPrefixValue(countDown);
  const int intervalValue = platform::DecimalPrefixValue(interval);
  const int thresholdValue = platform::DecimalPrefixValue(threshold);

  StormEntriesCheck check;
  if (!(countDownValue == kNoCountDown ||
        Within(countDownValue, kCountDownMinimum, kCountDownMaximum))) {
    check.error = kCountDownRangeError;
  }
  if (!Within(intervalValue, kIntervalMinimum, kIntervalMaximum))
    check.error = kIntervalRangeError;
  if (!Within(thresholdValue, thresholdMinimum, thresholdMaximum))
    check.error = kThresholdRangeError;
  if (!check.error) {
    check.entries = {
        .countDown = countDownValue, .interval = intervalValue, .threshold = thresholdValue};
  }
  return check;
}

}  // namespace ondrel
