/*
 * Holds the value/text tables that the readers and the requests share. Both directions go through
 * the same CellName arrays, so the text shown and the value written back for it come from one
 * entry. Binding states and the maximum learning check are plain string and number tests.
 */
#include "features/port_security/security_values.h"

#include "platform/base/decimal_text.h"

namespace velloc {
namespace {

// This uses the header constants so that the drop-down texts and this table cannot drift apart.
constexpr framework::CellName kAdminStates[] = {{"2", kAdminEnabled}, {"3", kAdminDisabled}};
constexpr framework::CellName kLockModes[] = {
    {"2", "Permanent"}, {"3", "DeleteOnTimeout"}, {"4", "DeleteOnReset"}};
constexpr framework::CellName kTrapLogStates[] = {{"2", "Enabled"}, {"3", "Disabled"}};

// The comparison is exact text, so " 2" or "24" does not enable binding.
constexpr std::string_view kBindingStrict = "2";
constexpr std::string_view kBindingLoose = "4";

}  // namespace

std::span<const framework::CellName> AdminStateNames() {
  return kAdminStates;
}

std::span<const framework::CellName> LockModeNames() {
  return kLockModes;
}

std::span<const framework::CellName> TrapLogNames() {
  return kTrapLogStates;
}

bool IsBindingEnabled(std::string_view state) {
  return state == kBindingStrict || state == kBindingLoose;
}

bool IsValidMaxLearning(std::string_view text, int bound) {
  if (text.empty())
    return false;
  // Only the leading number counts. For example, "12abc" with bound 16 reads 12 and passes, and
  // text with no leading digits reads 0 and passes.
  const int value = platform::DecimalPrefixValue(text);
  return value >= 0 && value <= bound;
}

}  // namespace velloc
