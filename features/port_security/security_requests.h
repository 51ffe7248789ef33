// What "Apply to Switch" sends each switch for the port security page, in
// order: one request per port row that has something to send, then the
// trap/log state when it has.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "features/port_security/security_models.h"
#include "features/port_security/security_readers.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"

namespace velloc {

// For a model's objects `oids`, per row: one request of INTEGER bindings
// indexed by the row's port, the admin state (AdminStateNames), the maximum
// learning (its text) and the lock address mode (LockModeNames), each only
// for a cell read or set by the person and named by the page ("other" is
// not). Nothing for a row whose port was not read or that has no such
// cell; a port read that is no port number gives the empty request, which
// is never sent and fails the switch.
[[nodiscard]] std::vector<framework::SetRequest> SecurityPortRequests(
    const SecurityOids& oids, std::span<const PortSecurityRow> rows);

// The request of the trap/log state (TrapLogNames); nothing when it was
// neither read nor chosen, or names neither state.
[[nodiscard]] std::optional<framework::SetRequest> TrapLogRequest(const SecurityOids& oids,
                                                                  const framework::Cell& trapLog);

}  // namespace velloc
