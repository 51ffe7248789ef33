#include "features/guest_vlan/guest_vlan_requests.h"

#include <string>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace solvane {
namespace {

// The state written ahead of the guest VLAN's name and ports.
constexpr const char* kStateBeforeWrite = "2";

}  // namespace

std::vector<std::uint8_t> GuestPortsBitmap(std::string_view portList, std::size_t bitmapBytes) {
  if (bitmapBytes == framework::kBitmapBytes96) {
    const auto bytes = framework::HexToBytes96(
        framework::PortListToHex32(framework::ExpandPortRanges381(portList)));
    return {bytes.begin(), bytes.end()};
  }
  // Only the first 8 digits go out, and they are the same in the 8- and the
  // 16-digit bitmap: the width of the hex text makes no difference here.
  std::vector<std::uint8_t> bytes(framework::kBitmapBytes4);
  framework::HexToBytes(framework::PortListToHex(framework::ExpandPortRanges(portList), false),
                        bytes);
  return bytes;
}

std::vector<framework::SetRequest> GuestVlanRequests(const GuestVlanModel& model,
                                                     std::string_view name,
                                                     std::string_view ports) {
  const std::vector<std::uint8_t> nameBytes(name.begin(), name.end());
  return {
      {framework::IntegerBinding(ScalarInstance(model.stateOid), kStateBeforeWrite)},
      {framework::OctetsBinding(ScalarInstance(model.nameOid), nameBytes),
       framework::OctetsBinding(ScalarInstance(model.portsOid),
                                GuestPortsBitmap(ports, model.bitmapBytes))},
  };
}

}  // namespace solvane
