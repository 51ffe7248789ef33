// The switch models the loopback detection page serves: where each keeps its
// global loopback settings and its per-port table, and the value that asks it
// to save its configuration.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace kastrin {

struct LoopbackModel {
  std::string_view deviceType;  // compared exactly with the device type
  // The group of the global scalars: ".1.0" state, ".2.0" interval, ".3.0"
  // recover time, ".4.0" mode.
  std::string_view globalGroup;
  // The port table's entry: column 1 port index, 2 detection state, 4 loop status.
  std::string_view portEntry;
  // False for the models that have no mode object (the KRT4110 family).
  bool hasMode;
  framework::SaveRequest save;

  // Every model the table lists has the loopback objects.
  [[nodiscard]] constexpr bool HasOids() const { return !globalGroup.empty(); }
};

// A model's objects, spelled out.
struct LoopbackOids {
  std::string globalState;
  std::string interval;
  std::string recoverTime;
  std::string mode;  // empty when the model has none
  std::string portIndex;
  std::string portState;
  std::string loopStatus;

  friend bool operator==(const LoopbackOids&, const LoopbackOids&) = default;
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const LoopbackModel> LoopbackModels();

[[nodiscard]] LoopbackOids OidsOf(const LoopbackModel& model);

}  // namespace kastrin
