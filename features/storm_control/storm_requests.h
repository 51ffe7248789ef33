// The SetRequests "Apply to Switch" sends for the storm page: one per port
// row that has something to send, then the trap setting when it has.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_settings.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"

namespace ondrel {

// Per row, in order: one request of INTEGER bindings of the broadcast,
// multicast and unknown-unicast flags (from the type), the action, the
// threshold (the model's column), the count down and the interval, each OID
// being the column's followed by the row's port, each only for a cell read
// or set by the person (framework::Cell); a type or action the page cannot
// name is left out, so that the switch keeps its own. Nothing for a row
// whose port was not read or that has no cell to send (the switch keeps the
// row as it is). A port read that is no port number gives the empty request
// (never sent; the switch fails).
[[nodiscard]] std::vector<framework::SetRequest> StormPortRequests(const StormModel& model,
                                                                   std::span<const StormRow> rows);

// The request of the trap setting (TrapSettingNames); nothing when it was
// neither read nor chosen, or names no entry.
[[nodiscard]] std::optional<framework::SetRequest> TrapSettingRequest(const framework::Cell& trap);

}  // namespace ondrel
