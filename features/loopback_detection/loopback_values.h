// The loopback settings as the switch holds them (INTEGER codes) and as the
// page shows them (combo and list texts), and the range check of the global
// settings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/read_cells.h"

namespace kastrin {

// Texts of the state, mode and loop status (combo entries and list cells).
inline constexpr std::string_view kEnabledText = "Enabled";
inline constexpr std::string_view kDisabledText = "Disabled";
inline constexpr std::string_view kPortBasedText = "Port Based";
inline constexpr std::string_view kVlanBasedText = "VLAN Based";

// The states of a port's detection and of the global state: "1" "Enabled",
// "2" "Disabled". Another value is no state the page names: a port's shows
// as kUnnamedPortStateText, a global state's as no entry, and neither is
// written back.
[[nodiscard]] std::span<const framework::CellName> StateNames();
inline constexpr std::string_view kUnnamedPortStateText = framework::kUnnamedStateText;
// The modes: "1" "VLAN Based", "2" "Port Based"; another value shows no
// entry and is not written back.
[[nodiscard]] std::span<const framework::CellName> ModeNames();

// A port's loop status: "1" "Normal", "2" "Loop", "3" "Error", anything else "None".
[[nodiscard]] std::string_view LoopStatusText(std::string_view value);

// Ranges of the global settings.
inline constexpr int kIntervalMin = 1;
inline constexpr int kIntervalMax = 32767;
inline constexpr int kRecoverTimeOff = 0;
inline constexpr int kRecoverTimeMin = 60;
inline constexpr int kRecoverTimeMax = 1000000;

enum class GlobalSettingsCheck {
  kValid,
  kIntervalOutOfRange,  // checked first: it wins when both are wrong
  kRecoverTimeOutOfRange,
};

// Both texts are read as numbers the way the page reads them (leading digits,
// 0 when there are none); an empty text is out of range. A text not given
// (nothing: the page does not send it) is not checked.
[[nodiscard]] GlobalSettingsCheck CheckGlobalSettings(std::optional<std::string_view> interval,
                                                      std::optional<std::string_view> recoverTime);

// The number a global text stands for, as it is written: the value the check
// read, in decimal.
[[nodiscard]] std::string GlobalNumberValue(std::string_view text);

}  // namespace kastrin
