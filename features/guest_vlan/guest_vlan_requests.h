// What "Apply to switch" sends each switch for the guest VLAN, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "features/guest_vlan/guest_vlan_models.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"

namespace solvane {

// The member-port bitmap of `portList` (port-list text as the page shows
// it) in `bitmapBytes` bytes: 96 (ports 1-128 in the first 16 bytes, then
// zero bytes) or, for any other width, 4 (ports 1-32).
[[nodiscard]] std::vector<std::uint8_t> GuestPortsBitmap(std::string_view portList,
                                                         std::size_t bitmapBytes);

// The requests for `model` (which must have OIDs): first the state object
// as INTEGER 2, then, in one request, the name (as OCTET STRING: a name read
// as its bytes came, a name set as its text) and the member-port bitmap of
// `ports`, each only when it can be sent (read or set). Neither: no request
// at all, the state's included: the switch keeps its guest VLAN.
[[nodiscard]] std::vector<framework::SetRequest> GuestVlanRequests(const GuestVlanModel& model,
                                                                   const framework::Cell& name,
                                                                   const framework::Cell& ports);

}  // namespace solvane
