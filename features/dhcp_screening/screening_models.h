// The switch models the DHCP server screening page serves: the OIDs of the
// screening objects, the save-configuration request and whether the page
// writes the trap/log and suppress-duration scalars.
#pragma once

#include <span>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace wentar {

// The screening objects of a model, all below the screening subtree.
struct ScreeningOids {
  std::string_view portIndexColumn;   // INTEGER: the port number
  std::string_view portStateColumn;   // INTEGER: 1 enabled, 2 disabled
  std::string_view trapLogState;      // INTEGER scalar: 1 enabled, 2 disabled
  std::string_view suppressDuration;  // INTEGER scalar: 1, 5 or 30 minutes as 1, 2, 3
  // The DHCP offer filter table, indexed by server IP and client MAC.
  std::string_view filterServerIpColumn;   // IpAddress
  std::string_view filterMacColumn;        // OCTET STRING, 6 bytes
  std::string_view filterPortMapColumn;    // OCTET STRING, port bitmap
  std::string_view filterRowStatusColumn;  // INTEGER row status
};

struct ScreeningModel {
  std::string_view deviceType;  // compared exactly with the device type
  const ScreeningOids* oids;    // null: the model has no screening OIDs
  framework::SaveRequest save;
  // Apply writes the trap/log state and suppress duration; other models
  // show them as read but leave them alone.
  bool writesGlobals;

  [[nodiscard]] constexpr bool HasOids() const { return oids != nullptr; }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const ScreeningModel> ScreeningModels();

}  // namespace wentar
