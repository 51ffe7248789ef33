// How the port security page shows the values it reads from a switch and
// which values it writes back for what it shows.
#pragma once

#include <string>
#include <string_view>

namespace velloc {

// Admin state texts of the port list and of its drop-down list.
inline constexpr std::string_view kAdminEnabled = "Enabled";
inline constexpr std::string_view kAdminDisabled = "Disabled";
// Shown for a value read that has no text of its own.
inline constexpr std::string_view kOtherText = "other";

// Trap/log states of the page: the switch's 2 and 3, and 1 while nothing
// was read or chosen.
inline constexpr int kTrapLogEnabled = 2;
inline constexpr int kTrapLogDisabled = 3;
inline constexpr int kTrapLogUnknown = 1;

// Admin state: "2" "Enabled", "3" "Disabled", any other value "other".
[[nodiscard]] std::string AdminStateText(std::string_view value);
// "Enabled" "2", "Disabled" "3", any other text "1".
[[nodiscard]] std::string AdminStateValue(std::string_view text);

// Lock address mode: "2" "Permanent", "3" "DeleteOnTimeout", "4"
// "DeleteOnReset", any other value "other".
[[nodiscard]] std::string LockModeText(std::string_view value);
// "Permanent" "2", "DeleteOnTimeout" "3", "DeleteOnReset" "4", any other
// text "1".
[[nodiscard]] std::string LockModeValue(std::string_view text);

// The state a trap/log value read gives: enabled for "2", else disabled.
[[nodiscard]] int TrapLogStateOf(std::string_view value);
// The value written for a state: "2", "3", or "1" for any other state.
[[nodiscard]] std::string TrapLogValue(int state);

// A binding state read from the binding port table that enables binding
// on its port ("2" strict, "4" loose).
[[nodiscard]] bool IsBindingEnabled(std::string_view state);

// The maximum learning entry: not empty, and the number it begins with (0
// when it begins with none) from 0 to `bound`.
[[nodiscard]] bool IsValidMaxLearning(std::string_view text, int bound);

}  // namespace velloc
