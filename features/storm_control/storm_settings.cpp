#include "features/storm_control/storm_settings.h"

#include <algorithm>
#include <iterator>

namespace ondrel {
namespace {

constexpr std::string_view kOff = "1";
constexpr std::string_view kOn = "2";

struct StormType {
  StormFlags flags;
  std::string_view text;
};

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

constexpr std::string_view kShutdownValue = "1";
constexpr std::string_view kShutdownText = "Shutdown";
constexpr std::string_view kDropValue = "2";
constexpr std::string_view kDropText = "Drop";
constexpr std::string_view kForeverValue = "1";

struct TrapSetting {
  std::string_view value;
  std::string_view text;
};

// In the order of the trap combo's entries.
constexpr TrapSetting kTrapSettings[] = {
    {"1", "None"}, {"2", "StormOccurred"}, {"3", "StormCleared"}, {"4", "Both"}};
constexpr int kTrapBoth = static_cast<int>(std::size(kTrapSettings)) - 1;

}  // namespace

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

std::optional<StormFlags> StormTypeFlags(std::string_view typeText) {
  for (const StormType& type : kStormTypes) {
    if (type.text == typeText)
      return type.flags;
  }
  return std::nullopt;
}

std::string_view ActionText(std::string_view value) {
  return value == kShutdownValue ? kShutdownText : kDropText;
}

std::string_view ActionValue(std::string_view text) {
  return text == kShutdownText ? kShutdownValue : kDropValue;
}

std::string_view ShutdownForeverText(std::string_view value) {
  return value == kForeverValue ? "yes" : "no";
}

int TrapEntryIndex(std::string_view value) {
  // The last entry, "Both", also stands for any value the switch should not give.
  for (int entry = 0; entry < kTrapBoth; ++entry) {
    if (kTrapSettings[entry].value == value)
      return entry;
  }
  return kTrapBoth;
}

std::string_view TrapValue(std::string_view text) {
  for (int entry = 0; entry < kTrapBoth; ++entry) {
    if (kTrapSettings[entry].text == text)
      return kTrapSettings[entry].value;
  }
  return kTrapSettings[kTrapBoth].value;
}

}  // namespace ondrel
