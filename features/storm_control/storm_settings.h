// A port's storm control settings as the page shows them, and the values the
// switch gives and takes for them: the three traffic-type flags, the action,
// the shutdown-forever flag and the storm trap setting.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/read_cells.h"

namespace ondrel {

// One row of the port list: the cells of its seven columns, each read, set
// by the person or neither (framework::Cell); only the first six are ever
// written.
struct StormRow {
  framework::Cell port;       // the port number as read
  framework::Cell type;       // a storm control type text; flags that name none: kUnnamedTypeText
  framework::Cell action;     // "Shutdown" or "Drop"
  framework::Cell threshold;  // Kbps
  framework::Cell countDown;  // minutes
  framework::Cell interval;   // seconds
  // "yes" or "no", shown only; empty when not read or the model has no such
  // column.
  std::string shutdownForever;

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
// Flags read that name none of the eight types are shown as this, no type
// the page names, and never written back.
inline constexpr std::string_view kUnnamedTypeText = framework::kUnnamedStateText;

// The actions the page names: "1" "Shutdown", "2" "Drop". Another value
// read is shown as kUnnamedActionText, no action the page names, and it is
// never written back.
[[nodiscard]] std::span<const framework::CellName> ActionNames();
inline constexpr std::string_view kUnnamedActionText = framework::kUnnamedStateText;

// "1" reads "yes", any other value "no".
[[nodiscard]] std::string_view ShutdownForeverText(std::string_view value);

// The trap combo's entries, in order, with their values: "None" "1",
// "StormOccurred" "2", "StormCleared" "3", "Both" "4". A value read that
// none names selects no entry and is not written back.
[[nodiscard]] std::span<const framework::CellName> TrapSettingNames();

}  // namespace ondrel
