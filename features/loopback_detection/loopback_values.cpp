#include "features/loopback_detection/loopback_values.h"

#include "platform/base/decimal_text.h"

namespace kastrin {
namespace {

constexpr std::string_view kOne = "1";
constexpr std::string_view kTwo = "2";
constexpr std::string_view kThree = "3";

constexpr std::string_view kNormalText = "Normal";
constexpr std::string_view kLoopText = "Loop";
constexpr std::string_view kErrorText = "Error";
constexpr std::string_view kNoneText = "None";

}  // namespace

std::string_view PortStateText(std::string_view value) {
  return value == kOne ? kEnabledText : kDisabledText;
}

std::string_view LoopStatusText(std::string_view value) {
  if (value == kOne)
    return kNormalText;
  if (value == kTwo)
    return kLoopText;
  if (value == kThree)
    return kErrorText;
  return kNoneText;
}

std::optional<std::string_view> GlobalStateText(std::string_view value) {
  if (value == kOne)
    return kEnabledText;
  if (value == kTwo)
    return kDisabledText;
  return std::nullopt;
}

std::optional<std::string_view> ModeText(std::string_view value) {
  if (value == kOne)
    return kVlanBasedText;
  if (value == kTwo)
    return kPortBasedText;
  return std::nullopt;
}

std::string StateValue(std::string_view text) {
  return std::string(text == kEnabledText ? kOne : kTwo);
}

std::string ModeValue(std::string_view text) {
  return std::string(text == kPortBasedText ? kTwo : kOne);
}

GlobalSettingsCheck CheckGlobalSettings(std::string_view interval, std::string_view recoverTime) {
  const int intervalValue = platform::DecimalPrefixValue(interval);
  if (interval.empty() || intervalValue < kIntervalMin || intervalValue > kIntervalMax)
    return GlobalSettingsCheck::kIntervalOutOfRange;
  const int recoverValue = platform::DecimalPrefixValue(recoverTime);
  const bool recoverInRange = recoverValue == kRecoverTimeOff ||
                              (recoverValue >= kRecoverTimeMin && recoverValue <= kRecoverTimeMax);
  if (recoverTime.empty() || !recoverInRange)
    return GlobalSettingsCheck::kRecoverTimeOutOfRange;
  return GlobalSettingsCheck::kValid;
}

std::string GlobalNumberValue(std::string_view text) {
  return std::to_string(platform::DecimalPrefixValue(text));
}

}  // namespace kastrin
