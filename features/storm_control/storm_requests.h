// The SetRequests "Apply to Switch" sends for the storm page: one per port
// row, then the trap setting.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_settings.h"
#include "framework/switch_access/switch_io.h"

namespace ondrel {

// The request of one port row: INTEGER bindings of the broadcast, multicast
// and unknown-unicast flags (from the type text), the action, the threshold
// (the model's column), the count down and the interval, each OID being the
// column's followed by the row's port. A type text that names no storm type
// leaves the three flags out, so that the switch keeps its own. A port that
// is no port number gives the empty request (never sent; the switch fails).
[[nodiscard]] framework::SetRequest StormPortRequest(const StormModel& model, const StormRow& row);

// The request of the trap combo's text (TrapValue).
[[nodiscard]] framework::SetRequest TrapSettingRequest(std::string_view trapText);

// Every request of one switch for `model` (which has OIDs): one per row, in
// order (StormPortRequest), then the trap setting.
[[nodiscard]] std::vector<framework::SetRequest> StormRequests(const StormModel& model,
                                                               std::span<const StormRow> rows,
                                                               std::string_view trapText);

}  // namespace ondrel
