// What "Apply to switch" sends each switch for the traffic segmentation page:
// one request per row of the port list, in order.
#pragma once

#include <span>
#include <vector>

#include "features/traffic_segmentation/port_map_reader.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/switch_access/switch_io.h"

namespace mervel {

// One request per row for `model` (which has OIDs), in order: the
// forwarding-ports column indexed by the row's source port, as OCTET STRING
// of the row's forwarding ports (framework::PortMapCellBinding: a bitmap
// read goes back as it came, one the person set in the width it was read in,
// or the model's width for a bitmap not read). A row whose source port was
// not read, or whose forwarding ports were neither read nor set, gives none
// (framework::PortCellRequest), and so does one whose ports its width cannot
// hold. A source port read that is no port number gives the empty request
// (never sent; the switch fails).
[[nodiscard]] std::vector<framework::SetRequest> TrafficRequests(const TrafficModel& model,
                                                                 std::span<const PortMapRow> rows);

}  // namespace mervel
