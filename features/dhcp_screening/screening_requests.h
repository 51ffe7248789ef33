// What "Apply to Switch" sends each switch, in order: the port states, the
// global scalars (models that take them), the pending deletions of filter
// entries and the filter entries of the list (to the switch they were read
// from, only what the person changed of them; to any other, as what it
// holds of them says); and where the progress bar stands while it does.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "features/dhcp_screening/screening_models.h"
#include "features/dhcp_screening/screening_readers.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/apply_progress.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/switch_io.h"

namespace wentar {

// The width of the port map of a filter entry made on the page (ports 1-32);
// an entry read keeps the width it was read in.
inline constexpr std::size_t kFilterPortMapBytes = framework::kBitmapBytes4;

// The rows as the page's lists hold them, and the global state its radios give.
struct ScreeningEdits {
  std::vector<PortStateRow> ports;
  GlobalState globals;
  std::vector<FilterRow> pendingDeletions;
  std::vector<FilterRow> filters;
};

// How many requests each phase of one switch has.
struct ApplyPhases {
  int portStates = 0;
  int globals = 0;  // 0 or 1
  int deletions = 0;
  int filters = 0;

  friend bool operator==(const ApplyPhases&, const ApplyPhases&) = default;
};

struct ScreeningRequests {
  std::vector<framework::AddressedRequest> requests;  // in phase order
  ApplyPhases phases;
};

// The requests of `edits` for `model` (which has OIDs), each cell sent only
// when it was read or set (framework::Cell::IsSendable); what is not sent,
// the switch keeps:
// - per port row whose port was read, the port state column indexed by the
//   port: INTEGER 1 for "Enabled", 2 for "Disabled"; none for a state not
//   read, or one the page cannot name;
// - for a model that writes globals, one request of the scalars that can be
//   sent: trap/log state 1 enabled or 2 disabled, suppress duration 1, 2 or
//   3; none when neither can;
// - per pending deletion whose server IP and MAC were read or typed, the
//   row status indexed by server IP and MAC: INTEGER 6 (destroy);
// - per filter row whose three cells were read or typed, with the same
//   index, the entry as a row the page creates (framework/switch_access/
//   created_rows.h): its port map (framework::PortMapCellBinding: as read, in
//   the width it was read in, or in kFilterPortMapBytes for an entry made
//   on the page), then the row status INTEGER 4 (createAndGo), in one
//   request, to a switch that lacks it; to a switch that holds it, its port
//   map alone where the ports differ, in the width that switch holds it in,
//   and nothing where they match. An entry is never made of values not
//   read, nor with a map that cannot hold its ports.
// A row read from the switch is indexed by the index it was read under
// (FilterRow::readIndex), also when deleted. The switch read holds it
// already: it gets of it only the port map the person set, alone, and
// nothing when the person changed nothing; every other chosen switch gets
// it as what it holds of it says (framework::CreatedRowRequests). An entry
// the person added goes so to every switch, under its place in `filters`
// (RowToCreate::addedAt), and so does one read whose destroy an Apply sent
// (FilterRow::destroySent, framework::ListedRowFrom: the switch read may no
// longer hold it). The
// deletion of an entry the person added goes only to the switches that
// took it from the page (FilterRow::carriedTo, framework::
// CreatedRowDeletion), while a read entry's goes to every switch.
// Everything else goes to every switch. The requests that create or delete
// an entry the person added name it, should a switch have it withheld or
// not be sent its deletion, by its server IP and its MAC (12 upper-case hex
// digits).
// Filter rows whose MAC is not 12 hex digits are left out. A request whose
// index could not be encoded (a port that is no port number, a server IP that
// is not dotted IPv4) is empty: it is not sent and fails the switch.
// The phases count the requests built.
[[nodiscard]] ScreeningRequests BuildScreeningRequests(const ScreeningModel& model,
                                                       const ScreeningEdits& edits);

// The progress bar of one switch runs through the phases: port states (and
// the globals after them) up to 60, deletions 60 to 80, filter entries 80 to
// 100, each phase in equal steps, starting at 0 again with each switch. An
// empty deletion phase puts the bar at 80 once the first phase is done, an
// empty filter phase at 100.
[[nodiscard]] std::optional<int> PhasedProgress(const ApplyPhases& phases, int sent);
[[nodiscard]] framework::ApplyProgressRule PhasedProgressRule(const ApplyPhases& phases);

}  // namespace wentar
