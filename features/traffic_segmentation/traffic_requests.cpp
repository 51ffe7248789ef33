#include "features/traffic_segmentation/traffic_requests.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "framework/switch_access/row_requests.h"

namespace mervel {
namespace {

template <std::size_t N>
std::vector<std::uint8_t> ToVector(const std::array<std::uint8_t, N>& bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace

std::vector<std::uint8_t> ForwardingBitmap(std::string_view portList, std::size_t bitmapBytes) {
  switch (bitmapBytes) {
    case framework::kBitmapBytes96:
      return ToVector(framework::HexToBytes96(
          framework::PortListToHex32(framework::ExpandPortRanges381(portList))));
    case framework::kBitmapBytes8:
      return ToVector(framework::HexToBytes8(
          framework::PortListToHex(framework::ExpandPortRanges(portList), true)));
    default: {
      std::vector<std::uint8_t> bytes(framework::kBitmapBytes4);
      framework::HexToBytes(framework::PortListToHex(framework::ExpandPortRanges(portList), false),
                            bytes);
      return bytes;
    }
  }
}

std::vector<framework::SetRequest> TrafficRequests(const TrafficModel& model,
                                                   std::span<const PortMapRow> rows) {
  std::vector<framework::SetRequest> requests;
  for (const PortMapRow& row : rows) {
    if (!row.forwardingPorts.IsSendable())
      continue;  // the switch keeps what it holds
    std::optional<framework::SetRequest> request =
        framework::PortCellRequest(row.sourcePort, [&](const std::string& index) {
          return framework::SetRequest{framework::OctetsBinding(
              framework::InstanceOid(model.forwardingPortsColumn, index),
              ForwardingBitmap(row.forwardingPorts.text, model.bitmapBytes))};
        });
    if (request)
      requests.push_back(std::move(*request));
  }
  return requests;
}

}  // namespace mervel
