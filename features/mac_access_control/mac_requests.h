// The SetRequests "Apply to Switch" sends each switch, in order: the port
// states, the global settings and, with the local method, the MAC database.
// The progress bar moves with the port states alone
// (framework::ProgressOverPortRows).
#pragma once

#include <vector>

#include "features/mac_access_control/mac_models.h"
#include "features/mac_access_control/mac_readers.h"
#include "framework/switch_access/switch_io.h"

namespace macauth {

// What the page holds when Apply starts.
struct MacSettings {
  std::vector<PortStateRow> ports;
  bool adminEnabled = true;
  bool methodRadius = true;
  std::vector<MacEntryRow> macEntries;
};

// One request per port row (its state column indexed by its port: "2" for
// a row reading "Disabled", else "1"); one request with the admin state
// ("1" disabled, "2" enabled) and the method ("1" local, "2" RADIUS); then,
// only with the local method, one request per MAC row whose MAC is valid
// (others are skipped), indexed by the MAC's six bytes: "Create" sets the
// VLAN name and row status 4, any other action row status 6.
// A port that is not a decimal number gives an empty request, which is
// never sent and fails the switch.
[[nodiscard]] std::vector<framework::SetRequest> MacRequests(const MacOids& oids,
                                                             const MacSettings& settings);

}  // namespace macauth
