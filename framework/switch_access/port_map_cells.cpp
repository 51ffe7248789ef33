#include "framework/switch_access/port_map_cells.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "framework/conversions/port_list_check.h"
#include "framework/switch_access/row_requests.h"

namespace framework {

Cell ReadPortMapCell(const WalkRow& values, std::size_t index) {
  Cell cell = ReadCell(values, index);
  if (!cell.IsRead())
    return cell;
  std::string shown = PortMapToList32(BytesToHex(cell.text));
  // The bytes stay beside the text whatever it shows: they tell the width.
  cell.asRead = std::exchange(cell.text, std::move(shown));
  return cell;
}

std::size_t PortMapWidth(const Cell& map, std::size_t widthNotRead) {
  // Zero bytes hold no port: such a map takes a width that can hold one.
  return map.asRead && !map.asRead->empty() ? map.asRead->size() : widthNotRead;
}

int HighestWritablePort(const Cell& map, std::size_t widthNotRead) {
  return HighestPortOfBitmap(PortMapWidth(map, widthNotRead));
}

std::optional<SetBinding> PortMapCellBinding(std::string oid, const Cell& map,
                                             std::size_t widthNotRead) {
  if (!map.IsSendable())
    return std::nullopt;
  if (map.IsRead())
    return OctetsCellBinding(std::move(oid), map);
  if (HighestNumberIn(map.text) > HighestWritablePort(map, widthNotRead))
    return std::nullopt;
  const std::vector<std::uint8_t> bitmap =
      PortListToBitmap(map.text, PortMapWidth(map, widthNotRead));
  return OctetsBinding(std::move(oid), bitmap);
}

}  // namespace framework
