#include "features/traffic_segmentation/port_map_reader.h"

#include <array>
#include <functional>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace mervel {
namespace {

constexpr std::size_t kSourcePortValue = 0;
constexpr std::size_t kBitmapValue = 1;
constexpr std::size_t kReadBytes8 = 8;
constexpr std::size_t kReadBytes32 = 32;
constexpr DWORD kReadDone = 0;

const std::string& ValueAt(const framework::WalkRow& values, std::size_t index) {
  static const std::string kMissing;
  return index < values.size() ? values[index] : kMissing;
}

DWORD WalkPortMap(const PortMapInputs& inputs, PortMapContext& context,
                  const std::function<PortMapRow(const framework::WalkRow&)>& rowOf) {
  const std::array<std::string, 2> columns = {inputs.sourcePortColumn,
                                              inputs.forwardingPortsColumn};
  (void)framework::WalkTable(inputs.ip, inputs.readCommunity, columns,
                             [&](framework::WalkRow&& values) {
                               // A stopped run posts nothing more: end the walk.
                               return !context.StopRequested() && context.Post(rowOf(values));
                             });
  return kReadDone;
}

}  // namespace

PortMapRow PortMapRowOf8(const framework::WalkRow& values, bool wide) {
  const std::string hex = framework::BytesToHex(ValueAt(values, kBitmapValue), kReadBytes8);
  return {ValueAt(values, kSourcePortValue), framework::PortMapToList(hex, wide)};
}

PortMapRow PortMapRowOf32(const framework::WalkRow& values) {
  const std::string hex = framework::BytesToHex(ValueAt(values, kBitmapValue), kReadBytes32);
  return {ValueAt(values, kSourcePortValue), framework::PortMapToList32(hex)};
}

DWORD ReadPortMapThread8(const PortMapInputs& inputs, PortMapContext& context) {
  return WalkPortMap(inputs, context, [wide = inputs.wide](const framework::WalkRow& values) {
    return PortMapRowOf8(values, wide);
  });
}

DWORD ReadPortMapThread32(const PortMapInputs& inputs, PortMapContext& context) {
  return WalkPortMap(inputs, context, &PortMapRowOf32);
}

}  // namespace mervel
