/*
 * Holds the fixed value tables of the storm page and the lookups between switch values and the
 * texts the page shows. The eight storm types cover each on/off combination of the three flags
 * exactly once, so StormTypeText and StormTypeFlags are inverse lookups over the same table. The
 * action and trap tables are handed out as spans for the framework's named-cell reading and
 * writing.
 */
#include "features/storm_control/storm_settings.h"

namespace ondrel {
namespace {

// Every StormFlags returned views these literals, so the views stay valid for the life of the
// program.
constexpr std::string_view kOff = "1";
constexpr std::string_view kOn = "2";

struct StormType {
  StormFlags flags;
  std::string_view text;
};

// Each entry's triple is distinct, so a linear scan finds at most one match in either direction.
constexpr StormType kStormTypes[] = {
    {{kOff, kOff, kOff}, "None"},
    {{kOn, kOff, kOff}, "Broadcast"},
    {{kOff, kOn, kOff}, "Multicast"},
    {{kOff, kOff, kOn}, "Unknown unicast"},
    {{kOn, kOn, kOff}, "Broadcast+Multicast"},
    {{kOn, kOff, kOn}, "Broadcast+Unknown unicast"},
    {{kOff, kOn, kOn}, "Multicast+Unknown unicast"},
    {{kOn, kOn, kOn}, "Broadcast+Multicast+Unknown unicast"},
};

constexpr framework::CellName kActions[] = {{"1", "Shutdown"}, {"2", "Drop"}};
constexpr std::string_view kForeverValue = "1";

// In the order of the trap combo's entries.
constexpr framework::CellName kTrapSettings[] = {
    {"1", "None"}, {"2", "StormOccurred"}, {"3", "StormCleared"}, {"4", "Both"}};

}  // namespace

// Matching is by exact string comparison, so "01", " 2" or any value other than "1" and "2" gives
// nothing.
std::optional<std::string_view> StormTypeText(std::string_view broadcast,
                                              std::string_view multicast,
                                              std::string_view unknownUnicast) {
  for (const StormType& type : kStormTypes) {
    if (type.flags.broadcast == broadcast && type.flags.multicast == multicast &&
        type.flags.unknownUnicast == unknownUnicast) {
      return type.text;
    }
  }
  return std::nullopt;
}

// Case and spacing count: "none" or "Broadcast " finds no entry.
std::optional<StormFlags> StormTypeFlags(std::string_view typeText) {
  for (const StormType& type : kStormTypes) {
    if (type.text == typeText)
      return type.flags;
  }
  return std::nullopt;
}

std::span<const framework::CellName> ActionNames() {
  return kActions;
}

// Anything but exactly "1", including "0" and "2", reads "no".
std::string_view ShutdownForeverText(std::string_view value) {
  return value == kForeverValue ? "yes" : "no";
}

// The span's order is the trap combo's order, so an entry's index is its combo index.
std::span<const framework::CellName> TrapSettingNames() {
  return kTrapSettings;
}

}  // namespace ondrel
