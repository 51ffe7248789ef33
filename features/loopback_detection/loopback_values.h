// The loopback settings as the switch holds them (INTEGER codes) and as the
// page shows them (combo and list texts), and the range check of the global
// settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kastrin {

// Texts of the state, mode and loop status (combo entries and list cells).
inline constexpr std::string_view kEnabledText = "Enabled";
inline constexpr std::string_view kDisabledText = "Disabled";
inline constexpr std::string_view kPortBasedText = "Port Based";
inline constexpr std::string_view kVlanBasedText = "VLAN Based";

// A port's detection state: "1" shows "Enabled", anything else "Disabled".
[[nodiscard]] std::string_view PortStateText(std::string_view value);
// A port's loop status: "1" "Normal", "2" "Loop", "3" "Error", anything else "None".
[[nodiscard]] std::string_view LoopStatusText(std::string_view value);
// The global state: "1" "Enabled", "2" "Disabled"; nothing for another value.
[[nodiscard]] std::optional<std::string_view> GlobalStateText(std::string_view value);
// The mode: "1" "VLAN Based", "2" "Port Based"; nothing for another value.
[[nodiscard]] std::optional<std::string_view> ModeText(std::string_view value);

// Port state and global state to write: "1" for "Enabled", "2" for any other text.
[[nodiscard]] std::string StateValue(std::string_view text);
// Mode to write: "2" for "Port Based", "1" for any other text.
[[nodiscard]] std::string ModeValue(std::string_view text);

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
// 0 when there are none); an empty text is out of range.
[[nodiscard]] GlobalSettingsCheck CheckGlobalSettings(std::string_view interval,
                                                      std::string_view recoverTime);

// The number a global text stands for, as it is written: the value the check
// read, in decimal.
[[nodiscard]] std::string GlobalNumberValue(std::string_view text);

}  // namespace kastrin
