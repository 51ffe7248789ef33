// The switch models the guest VLAN page serves: the guest VLAN's objects,
// the save-configuration request, the port count the entry is checked
// against and how wide a port bitmap the page makes is.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace solvane {

struct GuestVlanModel {
  std::string_view deviceType;  // compared exactly with the device type
  // The guest VLAN's scalars, without the ".0" the page appends; none for a
  // model without the guest VLAN objects (nothing is read or written).
  std::string_view nameOid;   // OCTET STRING: the guest VLAN's name
  std::string_view portsOid;  // OCTET STRING: its member ports as a bitmap
  std::string_view stateOid;  // INTEGER: set ahead of the name and ports
  framework::SaveRequest save;
  // The highest port the port entry accepts.
  int portCount;
  // Bytes of a member-port bitmap the page makes when it read none: 4
  // (ports 1-32) or 96. A bitmap read goes back in the width it came in.
  std::size_t bitmapBytes;

  [[nodiscard]] constexpr bool HasOids() const { return !nameOid.empty(); }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const GuestVlanModel> GuestVlanModels();

// The instance of one of the guest VLAN's scalars: `oid` followed by ".0".
[[nodiscard]] std::string ScalarInstance(std::string_view oid);

}  // namespace solvane
