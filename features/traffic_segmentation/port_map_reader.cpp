/*
 * Turns walked rows of the segmentation table into port-list rows: ReadPortMapThread hands
 * PostTableRows the two columns' expected kinds and PortMapRowOf, which builds each row from value
 * 0 and value 1.
 */
#include "features/traffic_segmentation/port_map_reader.h"

#include "framework/switch_access/port_map_cells.h"

namespace mervel {
namespace {

constexpr std::size_t kSourcePortValue = 0;
constexpr std::size_t kBitmapValue = 1;
// Kinds are in value order, matching the two indices above.
constexpr platform::snmp::ValueKind kPortMapKinds[] = {platform::snmp::ValueKind::kInteger,
                                                       platform::snmp::ValueKind::kOctetString};

}  // namespace

PortMapRow PortMapRowOf(const framework::WalkRow& values) {
  return {framework::ReadCell(values, kSourcePortValue),
          framework::ReadPortMapCell(values, kBitmapValue)};
}

DWORD ReadPortMapThread(const framework::ReadTarget& target, PortMapContext& context) {
  return framework::PostTableRows(target, kPortMapKinds, context, &PortMapRowOf);
}

}  // namespace mervel
