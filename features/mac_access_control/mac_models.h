// The switch models the MAC-based access control page serves and the objects
// it reads and writes on them.
#pragma once

#include <span>
#include <string_view>

namespace macauth {

// The objects of MAC-based access control on a switch.
struct MacOids {
  std::string_view portIndexColumn;  // INTEGER: the port number
  std::string_view portStateColumn;  // INTEGER: 1 enabled, 2 disabled
  std::string_view adminState;       // INTEGER scalar: 2 enabled, 1 disabled
  std::string_view authMethod;       // INTEGER scalar: 2 RADIUS, 1 local
  std::string_view saveOid;          // INTEGER save-configuration object
  std::string_view saveValue;
  // The local MAC database, indexed by the MAC's six bytes.
  std::string_view macColumn;        // OCTET STRING: the MAC
  std::string_view vlanNameColumn;   // OCTET STRING: the VLAN's name
  std::string_view rowStatusColumn;  // INTEGER: 4 create, 6 destroy
};

struct MacModel {
  std::string_view deviceType;  // compared exactly with the device type
  const MacOids* oids;          // null: the model has none
};

// The table in the order it is searched.
[[nodiscard]] std::span<const MacModel> MacModels();

// The objects of the first row whose device type equals `deviceType` exactly
// (case included); null when that row has none or no row matches.
[[nodiscard]] const MacOids* FindMacOids(std::string_view deviceType);

}  // namespace macauth
