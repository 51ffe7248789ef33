#include "features/guest_vlan/guest_vlan_requests.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "framework/switch_access/row_requests.h"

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
                                                     const framework::Cell& name,
                                                     const framework::Cell& ports) {
  std::optional<framework::SetBinding> portsBinding;
  if (ports.IsSendable()) {
    portsBinding = framework::OctetsBinding(ScalarInstance(model.portsOid),
                                            GuestPortsBitmap(ports.text, model.bitmapBytes));
  }
  framework::SetRequest guestVlan = framework::RequestOf(
      {framework::OctetsCellBinding(ScalarInstance(model.nameOid), name), portsBinding});
  if (guestVlan.empty())
    return {};
  return {{framework::IntegerBinding(ScalarInstance(model.stateOid), kStateBeforeWrite)},
          std::move(guestVlan)};
}

}  // namespace solvane
