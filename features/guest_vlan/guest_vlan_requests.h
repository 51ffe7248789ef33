// What "Apply to switch" sends each switch for the guest VLAN, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "features/guest_vlan/guest_vlan_models.h"
#include "framework/switch_access/switch_io.h"

namespace solvane {

// The member-port bitmap of `portList` (port-list text as the page shows
// it) in `bitmapBytes` bytes: 96 (ports 1-128 in the first 16 bytes, then
// zero bytes) or, for any other width, 4 (ports 1-32).
[[nodiscard]] std::vector<std::uint8_t> GuestPortsBitmap(std::string_view portList,
                                                         std::size_t bitmapBytes);

// The two requests for `model` (which must have OIDs): first the state
// object as INTEGER 2, then the name (its text as OCTET STRING) with the
// member-port bitmap of `ports`, in one request.
[[nodiscard]] std::vector<framework::SetRequest> GuestVlanRequests(const GuestVlanModel& model,
                                                                   std::string_view name,
                                                                   std::string_view ports);

}  // namespace solvane
