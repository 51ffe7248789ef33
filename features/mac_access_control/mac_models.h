// The switch models the MAC-based access control page serves and the objects
// it reads and writes on them.
#pragma once

#include <span>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace macauth {

// The objects of MAC-based access control on a switch.
struct MacOids {
  std::string_view portIndexColumn;  // INTEGER: the port number
  std::string_view portStateColumn;  // INTEGER: 1 enabled, 2 disabled
  std::string_view adminState;       // INTEGER scalar: 2 enabled, 1 disabled
  std::string_view authMethod;       // INTEGER scalar: 2 RADIUS, 1 local
  // The local MAC database, indexed by the MAC's six bytes.
  std::string_view macColumn;        // OCTET STRING: the MAC
  std::string_view vlanNameColumn;   // OCTET STRING: the VLAN's name
  std::string_view rowStatusColumn;  // INTEGER: 4 create, 6 destroy
};

struct MacModel {
  std::string_view deviceType;  // compared exactly with the device type
  const MacOids* oids;          // null: the model has none
  framework::SaveRequest save;

  [[nodiscard]] constexpr bool HasOids() const { return oids != nullptr; }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const MacModel> MacModels();

}  // namespace macauth
