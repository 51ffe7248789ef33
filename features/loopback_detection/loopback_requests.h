// What "Apply to Switch" sends each switch for the loopback page, in order:
// one request per port row that has something to send, then one request of
// the global settings that have.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "features/loopback_detection/loopback_models.h"
#include "features/loopback_detection/loopback_readers.h"
#include "framework/switch_access/switch_io.h"

namespace kastrin {

// For a model's objects `oids`, per row: the detection state column indexed
// by the row's port, the state's value (StateNames); nothing for a row
// whose port or state was not read or set, or whose state the page cannot
// name (the switch keeps it). A port read that is no port number gives the
// empty request, which is never sent and fails the switch.
[[nodiscard]] std::vector<framework::SetRequest> LoopbackPortRequests(
    const LoopbackOids& oids, std::span<const LoopbackPortRow> rows);

// The request of the global state (StateNames), the interval
// (GlobalNumberValue), the mode (ModeNames; never for a model without a mode
// object) and the recover time (GlobalNumberValue), in that order, each only
// when read or set; nothing when none is.
[[nodiscard]] std::optional<framework::SetRequest> GlobalRequest(const LoopbackOids& oids,
                                                                 const GlobalCells& globals);

}  // namespace kastrin
