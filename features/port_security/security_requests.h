// What "Apply to Switch" sends each switch for the port security page, in
// order: one request per row of the port list, then the trap/log state.
#pragma once

#include <span>
#include <vector>

#include "features/port_security/security_models.h"
#include "features/port_security/security_readers.h"
#include "framework/switch_access/switch_io.h"

namespace velloc {

// For a model's objects `oids`: per row, one request of three INTEGER
// bindings indexed by the row's port, the admin state (AdminStateValue of its
// text), the maximum learning (its text as it stands) and the lock address
// mode (LockModeValue of its text); a port that is no port number gives the
// empty request, which is never sent and fails the switch. Then the trap/log
// state (TrapLogValue of `trapLogState`).
[[nodiscard]] std::vector<framework::SetRequest> SecurityRequests(
    const SecurityOids& oids, std::span<const PortSecurityRow> rows, int trapLogState);

}  // namespace velloc
