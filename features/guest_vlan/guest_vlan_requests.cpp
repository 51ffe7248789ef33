/*
 * Builds the SET requests for one switch's guest VLAN: the state on its own first, then the name
 * and ports together, or nothing when neither cell can be sent.
 */
#include "features/guest_vlan/guest_vlan_requests.h"

#include <utility>

#include "framework/switch_access/port_map_cells.h"
#include "framework/switch_access/row_requests.h"

namespace solvane {
namespace {

// The state written ahead of the guest VLAN's name and ports.
constexpr const char* kStateBeforeWrite = "2";

}  // namespace

std::vector<framework::SetRequest> GuestVlanRequests(const GuestVlanModel& model,
                                                     const framework::Cell& name,
                                                     const framework::Cell& ports) {
  framework::SetRequest guestVlan = framework::RequestOf(
      {framework::OctetsCellBinding(ScalarInstance(model.nameOid), name),
       framework::PortMapCellBinding(ScalarInstance(model.portsOid), ports, model.bitmapBytes)});
  // An empty name-and-ports request means neither cell can be sent; returning no requests at all
  // keeps the state object from being written by itself.
  if (guestVlan.empty())
    return {};
  return {{framework::IntegerBinding(ScalarInstance(model.stateOid), kStateBeforeWrite)},
          std::move(guestVlan)};
}

}  // namespace solvane
