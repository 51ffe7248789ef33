// What "Apply to switch" sends each switch for the guest VLAN, in order.
#pragma once

#include <vector>

#include "features/guest_vlan/guest_vlan_models.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"

namespace solvane {

// The requests for `model` (which must have OIDs): first the state object
// as INTEGER 2, then, in one request, the name (as OCTET STRING: a name read
// as its bytes came, a name set as its text) and the member-port bitmap of
// `ports` (framework::PortMapCellBinding: as read, or in the width it was
// read in, or the model's width when none was read), each only when it can
// be sent. Neither: no request at all, the state's included: the switch
// keeps its guest VLAN.
[[nodiscard]] std::vector<framework::SetRequest> GuestVlanRequests(const GuestVlanModel& model,
                                                                   const framework::Cell& name,
                                                                   const framework::Cell& ports);

}  // namespace solvane
