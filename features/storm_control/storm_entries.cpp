#include "features/storm_control/storm_entries.h"

#include "framework/conversions/decimal_text.h"

namespace ondrel {
namespace {

constexpr int kNoCountDown = 0;
constexpr int kCountDownMinimum = 5;
constexpr int kCountDownMaximum = 30;
constexpr int kIntervalMinimum = 5;
constexpr int kIntervalMaximum = 30;

bool Within(const std::optional<int>& value, int minimum, int maximum) {
  return value && *value >= minimum && *value <= maximum;
}

}  // namespace

StormEntriesCheck CheckStormEntries(std::string_view countDown, std::string_view interval,
                                    std::string_view threshold, int thresholdMinimum,
                                    int thresholdMaximum) {
  // Only digits make a number: the cells an accepted entry fills are sent to
  // the switch as INTEGERs, and a text such as "12a" would make that switch
  // fail.
  const std::optional<int> countDownValue =
      countDown.empty() ? std::optional<int>(kNoCountDown) : framework::DigitsValue(countDown);
  const std::optional<int> intervalValue = framework::DigitsValue(interval);
  const std::optional<int> thresholdValue = framework::DigitsValue(threshold);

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
        .countDown = *countDownValue, .interval = *intervalValue, .threshold = *thresholdValue};
  }
  return check;
}

}  // namespace ondrel
