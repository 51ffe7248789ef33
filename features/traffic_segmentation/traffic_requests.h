// What "Apply to switch" sends each switch for the traffic segmentation page:
// one request per row of the port list, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "features/traffic_segmentation/port_map_reader.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/switch_access/switch_io.h"

namespace mervel {

// The bytes of `portList` (port-list text as the port list shows it) for a
// model taking `bitmapBytes` bytes: 4 (ports 1-32), 8 (ports 1-64) or 96
// (ports 1-128 in the first 16 bytes, then zero bytes). Other widths give
// the 4-byte form.
[[nodiscard]] std::vector<std::uint8_t> ForwardingBitmap(std::string_view portList,
                                                         std::size_t bitmapBytes);

// One request per row for `model` (which has OIDs), in order: the
// forwarding-ports column indexed by the row's source port, as OCTET STRING
// of the row's forwarding ports in the model's width. A row whose source
// port was not read, or whose forwarding ports were neither read nor set,
// gives none (framework::PortCellRequest). A source port read that is no
// port number gives the empty request (never sent; the switch fails).
[[nodiscard]] std::vector<framework::SetRequest> TrafficRequests(const TrafficModel& model,
                                                                 std::span<const PortMapRow> rows);

}  // namespace mervel
