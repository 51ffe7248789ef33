// The SetRequests "Apply to Switch" sends each switch, in order: the port
// states, the global settings and, with the local method, the MAC database
// (to the switch its entries were read from, only what the person changed
// of them; to any other, as what it holds of them says).
// The progress bar moves with the port states alone
// (framework::ProgressOverPortRows).
#pragma once

#include <cstddef>
#include <vector>

#include "features/mac_access_control/mac_models.h"
#include "features/mac_access_control/mac_readers.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/switch_io.h"

namespace macauth {

// What the page holds when Apply starts.
struct MacSettings {
  std::vector<PortStateRow> ports;
  framework::Cell admin;
  framework::Cell method;
  std::vector<MacEntryRow> macEntries;
};

struct MacRequests {
  std::vector<framework::AddressedRequest> requests;  // in order
  int portStates = 0;                                 // the first ones
  // The places in MacSettings::macEntries of the entries whose destroy is
  // among the requests, in order.
  std::vector<std::size_t> destroyed;
};

// The requests of `settings`, each cell sent only when it was read or set
// (framework::Cell::IsSendable); what is not sent, the switch keeps:
// - per port row whose port was read, its state column indexed by the port:
//   "1" for "Enabled", "2" for "Disabled"; none for a state not read or one
//   the page cannot name ("Other");
// - one request with those of the admin state ("1" disabled, "2" enabled)
//   and the method ("1" local, "2" RADIUS) that can be sent; none when
//   neither can;
// - only when the method sent is local: per MAC row whose MAC was read or
//   typed and is valid, indexed by the MAC's six bytes, for the action
//   "Create", when the name can be sent too, the entry as a row the page
//   creates (framework/switch_access/created_rows.h): the VLAN name (the
//   bytes as read, or as set) and row status 4 to a switch that lacks it;
//   to a switch that holds it, the VLAN name alone where the names differ
//   (up to a zero byte), and nothing where they match; for any other action
//   row status 6. A row whose action was not read is left alone: an entry
//   is never made of values not read. A row read from the switch is indexed
//   by the index it was read under (MacEntryRow::readIndex). The switch
//   read holds it already: it gets of it only the VLAN name the person set,
//   alone, and nothing when the person changed nothing; every other chosen
//   switch gets it as what it holds of it says
//   (framework::CreatedRowRequests). An entry the person added goes so to
//   every switch, under its place in `macEntries` (RowToCreate::addedAt),
//   and so does an entry read whose destroy an Apply sent
//   (MacEntryRow::destroySent, framework::ListedRowFrom: the switch read
//   may no longer hold it). The row status 6 of an entry the person added
//   goes only to the switches that took it from the page
//   (MacEntryRow::carriedTo, framework::CreatedRowDeletion), while a read
//   entry's goes to every switch. Everything else goes to
//   every switch. The requests that create or delete an entry the person
//   added name it, should a switch have it withheld or not be sent its
//   deletion, by its MAC (12 upper-case hex digits).
// A port that is not a decimal number gives an empty request, which is
// never sent and fails the switch.
[[nodiscard]] MacRequests BuildMacRequests(const MacOids& oids, const MacSettings& settings);

}  // namespace macauth
