#include "features/port_security/security_values.h"

#include <algorithm>
#include <span>

#include "platform/base/decimal_text.h"

namespace velloc {
namespace {

// One value of an INTEGER object and the text the page shows for it.
struct ValueText {
  std::string_view value;
  std::string_view text;
};

constexpr ValueText kAdminStates[] = {{"2", kAdminEnabled}, {"3", kAdminDisabled}};
constexpr ValueText kLockModes[] = {
    {"2", "Permanent"}, {"3", "DeleteOnTimeout"}, {"4", "DeleteOnReset"}};
// Written for a text the table lacks ("other" among them).
constexpr std::string_view kOtherValue = "1";

constexpr std::string_view kTrapLogEnabledValue = "2";
constexpr std::string_view kTrapLogDisabledValue = "3";

constexpr std::string_view kBindingStrict = "2";
constexpr std::string_view kBindingLoose = "4";

std::string TextOf(std::span<const ValueText> table, std::string_view value) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const ValueText& row) { return row.value == value; });
  return std::string(found == table.end() ? kOtherText : found->text);
}

std::string ValueOf(std::span<const ValueText> table, std::string_view text) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const ValueText& row) { return row.text == text; });
  return std::string(found == table.end() ? kOtherValue : found->value);
}

}  // namespace

std::string AdminStateText(std::string_view value) {
  return TextOf(kAdminStates, value);
}

std::string AdminStateValue(std::string_view text) {
  return ValueOf(kAdminStates, text);
}

std::string LockModeText(std::string_view value) {
  return TextOf(kLockModes, value);
}

std::string LockModeValue(std::string_view text) {
  return ValueOf(kLockModes, text);
}

int TrapLogStateOf(std::string_view value) {
  return value == kTrapLogEnabledValue ? kTrapLogEnabled : kTrapLogDisabled;
}

std::string TrapLogValue(int state) {
  switch (state) {
    case kTrapLogEnabled:
      return std::string(kTrapLogEnabledValue);
    case kTrapLogDisabled:
      return std::string(kTrapLogDisabledValue);
    default:
      return std::string(kOtherValue);
  }
}

bool IsBindingEnabled(std::string_view state) {
  return state == kBindingStrict || state == kBindingLoose;
}

bool IsValidMaxLearning(std::string_view text, int bound) {
  if (text.empty())
    return false;
  const int value = platform::DecimalPrefixValue(text);
  return value >= 0 && value <= bound;
}

}  // namespace velloc
