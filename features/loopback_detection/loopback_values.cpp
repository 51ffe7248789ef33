/*
 * Maps the switch's integer codes to the page's texts for state, mode and loop status. It also
 * checks the interval and recover time texts against their ranges, using the same leading-digit
 * reading that GlobalNumberValue uses for the written value.
 */
#include "features/loopback_detection/loopback_values.h"

#include "platform/base/decimal_text.h"

namespace kastrin {
namespace {

constexpr std::string_view kOne = "1";
constexpr std::string_view kTwo = "2";
constexpr std::string_view kThree = "3";

constexpr framework::CellName kStates[] = {{kOne, kEnabledText}, {kTwo, kDisabledText}};
constexpr framework::CellName kModes[] = {{kOne, kVlanBasedText}, {kTwo, kPortBasedText}};

constexpr std::string_view kNormalText = "Normal";
constexpr std::string_view kLoopText = "Loop";
constexpr std::string_view kErrorText = "Error";
constexpr std::string_view kNoneText = "None";

}  // namespace

std::span<const framework::CellName> StateNames() {
  return kStates;
}

std::span<const framework::CellName> ModeNames() {
  return kModes;
}

// The code is compared as exact text, so any other code, such as "4", gives "None".
std::string_view LoopStatusText(std::string_view value) {
  if (value == kOne)
    return kNormalText;
  if (value == kTwo)
    return kLoopText;
  if (value == kThree)
    return kErrorText;
  return kNoneText;
}

GlobalSettingsCheck CheckGlobalSettings(std::optional<std::string_view> interval,
                                        std::optional<std::string_view> recoverTime) {
  if (interval) {
    const int value = platform::DecimalPrefixValue(*interval);
    // An empty text would read as 0, which is already below kIntervalMin, so here the empty test
    // only makes that rule explicit.
    if (interval->empty() || value < kIntervalMin || value > kIntervalMax)
      return GlobalSettingsCheck::kIntervalOutOfRange;
  }
  if (recoverTime) {
    const int value = platform::DecimalPrefixValue(*recoverTime);
    const bool inRange =
        value == kRecoverTimeOff || (value >= kRecoverTimeMin && value <= kRecoverTimeMax);
    // Without the empty test, an empty text would read as 0 and pass as kRecoverTimeOff. Values
    // from 1 to 59, such as "59", fail.
    if (recoverTime->empty() || !inRange)
      return GlobalSettingsCheck::kRecoverTimeOutOfRange;
  }
  return GlobalSettingsCheck::kValid;
}

std::string GlobalNumberValue(std::string_view text) {
  // This uses the same reading as the check, so the number sent is the number that was checked.
  return std::to_string(platform::DecimalPrefixValue(text));
}

}  // namespace kastrin
