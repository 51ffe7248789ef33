/*
 * Builds the set requests for the segmentation table, one for each row that yields one, each
 * binding the forwarding-ports instance of that row's source port.
 */
#include "features/traffic_segmentation/traffic_requests.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/switch_access/port_map_cells.h"
#include "framework/switch_access/row_requests.h"

namespace mervel {

std::vector<framework::SetRequest> TrafficRequests(const TrafficModel& model,
                                                   std::span<const PortMapRow> rows) {
  std::vector<framework::SetRequest> requests;
  for (const PortMapRow& row : rows) {
    // PortCellRequest decides whether the row gives a request at all. Only then does the lambda
    // run with the source port's index text, e.g. "28" gives the column plus ".28".
    std::optional<framework::SetRequest> request =
        framework::PortCellRequest(row.sourcePort, [&](const std::string& index) {
          return framework::RequestOf({framework::PortMapCellBinding(
              framework::InstanceOid(model.forwardingPortsColumn, index), row.forwardingPorts,
              model.bitmapBytes)});
        });
    if (request)
      requests.push_back(std::move(*request));
  }
  return requests;
}

}  // namespace mervel
