// How the port security page shows the values it reads from a switch and
// which values it writes back for what it shows.
#pragma once

#include <span>
#include <string_view>

#include "framework/switch_access/read_cells.h"

namespace velloc {

// Admin state texts of the port list and of its drop-down list.
inline constexpr std::string_view kAdminEnabled = "Enabled";
inline constexpr std::string_view kAdminDisabled = "Disabled";
// Shown for an admin state or lock mode read that has no text of its own:
// the page cannot name it, so it is never written back.
inline constexpr std::string_view kOtherText = "other";

// Admin states: "2" "Enabled", "3" "Disabled".
[[nodiscard]] std::span<const framework::CellName> AdminStateNames();
// Lock address modes: "2" "Permanent", "3" "DeleteOnTimeout", "4"
// "DeleteOnReset".
[[nodiscard]] std::span<const framework::CellName> LockModeNames();
// Trap/log states, as the radio buttons name them: "2" "Enabled", "3"
// "Disabled". Another value read checks neither and is not written back.
[[nodiscard]] std::span<const framework::CellName> TrapLogNames();

// A binding state read from the binding port table that enables binding
// on its port ("2" strict, "4" loose).
[[nodiscard]] bool IsBindingEnabled(std::string_view state);

// The maximum learning entry: not empty, and the number it begins with (0
// when it begins with none) from 0 to `bound`.
[[nodiscard]] bool IsValidMaxLearning(std::string_view text, int bound);

}  // namespace velloc
