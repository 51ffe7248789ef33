// The switch models the guest VLAN page serves: the guest VLAN's objects,
// the save-configuration request, the port count the entry is checked
// against, which reader shows the guest VLAN and how wide the port bitmap
// Apply sends is.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace solvane {

// The reader that shows a model's guest VLAN.
enum class GuestPortsReader {
  kNone,     // the model has no guest VLAN objects: nothing is read or written
  kPorts8,   // ReadGuestPortsThread8: the first 8 bytes of the port bitmap
  kPorts32,  // ReadGuestPortsThread32: the first 32 bytes of the port bitmap
};

struct GuestVlanModel {
  std::string_view deviceType;  // compared exactly with the device type
  // The guest VLAN's scalars, without the ".0" the page appends.
  std::string_view nameOid;   // OCTET STRING: the guest VLAN's name
  std::string_view portsOid;  // OCTET STRING: its member ports as a bitmap
  std::string_view stateOid;  // INTEGER: set ahead of the name and ports
  framework::SaveRequest save;
  // The highest port the port entry accepts.
  int portCount;
  GuestPortsReader reader;
  // The 8-byte reader shows ports 1-64 instead of 1-32.
  bool readsWide;
  // Bytes of the port bitmap Apply sends: 4 (ports 1-32) or 96 (ports 1-128,
  // then zero bytes).
  std::size_t bitmapBytes;

  [[nodiscard]] constexpr bool HasOids() const { return reader != GuestPortsReader::kNone; }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const GuestVlanModel> GuestVlanModels();

// The instance of one of the guest VLAN's scalars: `oid` followed by ".0".
[[nodiscard]] std::string ScalarInstance(std::string_view oid);

}  // namespace solvane
