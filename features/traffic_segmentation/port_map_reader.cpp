#include "features/traffic_segmentation/port_map_reader.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace mervel {
namespace {

using framework::ValueAt;

constexpr std::size_t kSourcePortValue = 0;
constexpr std::size_t kBitmapValue = 1;
constexpr platform::snmp::ValueKind kPortMapKinds[] = {platform::snmp::ValueKind::kInteger,
                                                       platform::snmp::ValueKind::kOctetString};
constexpr std::size_t kReadBytes8 = 8;
constexpr std::size_t kReadBytes32 = 32;

}  // namespace

PortMapRow PortMapRowOf8(const framework::WalkRow& values, bool wide) {
  const std::string hex = framework::BytesToHex(ValueAt(values, kBitmapValue), kReadBytes8);
  return {ValueAt(values, kSourcePortValue), framework::PortMapToList(hex, wide),
          values.IsRead(kBitmapValue)};
}

PortMapRow PortMapRowOf32(const framework::WalkRow& values) {
  const std::string hex = framework::BytesToHex(ValueAt(values, kBitmapValue), kReadBytes32);
  return {ValueAt(values, kSourcePortValue), framework::PortMapToList32(hex),
          values.IsRead(kBitmapValue)};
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
