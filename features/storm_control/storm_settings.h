// A port's storm control settings as the page shows them, and the values the
// switch gives and takes for them: the three traffic-type flags, the action,
// the shutdown-forever flag and the storm trap setting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondrel {

// One row of the port list: the texts of its seven columns.
struct StormRow {
  std::string port;             // the port number as read
  std::string type;             // a storm control type text; empty when the flags name none
  std::string action;           // "Shutdown" or "Drop"
  std::string threshold;        // Kbps
  std::string countDown;        // minutes
  std::string interval;         // seconds
  std::string shutdownForever;  // "yes" or "no"; empty when the model has no such column

  friend bool operator==(const StormRow&, const StormRow&) = default;
};

// The values of the broadcast, multicast and unknown-unicast columns: "1"
// off, "2" on.
struct StormFlags {
  std::string_view broadcast;
  std::string_view multicast;
  std::string_view unknownUnicast;
};

// The type text of three flag values ("2", "1", "2" gives
// "Broadcast+Unknown unicast"); nothing for a value other than "1" or "2".
[[nodiscard]] std::optional<std::string_view> StormTypeText(std::string_view broadcast,
                                                            std::string_view multicast,
                                                            std::string_view unknownUnicast);
// The flag values of a type text (exactly one of the eight); nothing for
// another text.
[[nodiscard]] std::optional<StormFlags> StormTypeFlags(std::string_view typeText);

// "1" reads "Shutdown", any other value "Drop"; "Shutdown" is written "1",
// any other text "2".
[[nodiscard]] std::string_view ActionText(std::string_view value);
[[nodiscard]] std::string_view ActionValue(std::string_view text);

// "1" reads "yes", any other value "no".
[[nodiscard]] std::string_view ShutdownForeverText(std::string_view value);

// The trap combo's entries, in order: "None", "StormOccurred",
// "StormCleared", "Both".
// The entry a read trap value selects: "1" to "3" their own, anything else
// "Both".
[[nodiscard]] int TrapEntryIndex(std::string_view value);
// The value written for the trap combo's text: "None" "1", "StormOccurred"
// "2", "StormCleared" "3", any other text "4".
[[nodiscard]] std::string_view TrapValue(std::string_view text);

}  // namespace ondrel
