#include "features/traffic_segmentation/port_map_reader.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace mervel {
namespace {

constexpr std::size_t kSourcePortValue = 0;
constexpr std::size_t kBitmapValue = 1;
constexpr platform::snmp::ValueKind kPortMapKinds[] = {platform::snmp::ValueKind::kInteger,
                                                       platform::snmp::ValueKind::kOctetString};
constexpr std::size_t kReadBytes8 = 8;
constexpr std::size_t kReadBytes32 = 32;

}  // namespace

PortMapRow PortMapRowOf8(const framework::WalkRow& values, bool wide) {
  return {framework::ReadCell(values, kSourcePortValue),
          framework::ReadShownCell(values, kBitmapValue, [wide](const std::string& bitmap) {
            return framework::PortMapToList(framework::BytesToHex(bitmap, kReadBytes8), wide);
          })};
}

PortMapRow PortMapRowOf32(const framework::WalkRow& values) {
  return {framework::ReadCell(values, kSourcePortValue),
          framework::ReadShownCell(values, kBitmapValue, [](const std::string& bitmap) {
            return framework::PortMapToList32(framework::BytesToHex(bitmap, kReadBytes32));
          })};
}

DWORD ReadPortMapThread8(const PortMapInputs& inputs, PortMapContext& context) {
  return framework::PostTableRows(inputs.target, kPortMapKinds, context,
                                  [wide = inputs.wide](const framework::WalkRow& values) {
                                    return PortMapRowOf8(values, wide);
                                  });
}

DWORD ReadPortMapThread32(const PortMapInputs& inputs, PortMapContext& context) {
  return framework::PostTableRows(inputs.target, kPortMapKinds, context, &PortMapRowOf32);
}

}  // namespace mervel
