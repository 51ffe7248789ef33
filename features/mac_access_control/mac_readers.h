// Three readers of the MAC-based access control page: the port states, the
// local MAC database and the two global settings. Each runs on a reader
// thread of its own slot with a snapshot of the current switch and the
// objects it reads, and posts what it found. The switch's VLAN names come
// from the shared VLAN name reader (framework/feature_page/vlan_names.h).
//
// What they read are cells (framework/switch_access/read_cells.h): a value
// the switch did not give, or gave of another kind, is a cell not read,
// shown empty and never written; a state the page has no name for is shown
// ("Other", or no choice) and never written either.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/switch_io.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace macauth {

// Texts of the port list's state column and the MAC list's action column.
inline constexpr const char* kPortEnabled = "Enabled";
inline constexpr const char* kPortDisabled = "Disabled";
inline constexpr const char* kPortOther = "Other";
inline constexpr const char* kActionCreate = "Create";
inline constexpr const char* kActionDelete = "Delete";
// Texts of the global radios.
inline constexpr const char* kAdminEnabled = "Enabled";
inline constexpr const char* kAdminDisabled = "Disabled";
inline constexpr const char* kMethodRadius = "RADIUS";
inline constexpr const char* kMethodLocal = "Local";

// The values the switch holds and the page's names for them, for reading
// and writing alike.
inline constexpr framework::CellName kPortStateNames[] = {{"1", kPortEnabled},
                                                          {"2", kPortDisabled}};
inline constexpr framework::CellName kAdminNames[] = {{"2", kAdminEnabled}, {"1", kAdminDisabled}};
inline constexpr framework::CellName kMethodNames[] = {{"2", kMethodRadius}, {"1", kMethodLocal}};

// What a run reads: the switch, its read community and the objects (table
// columns walked together, or scalars read in one request).
using ReadInputs = framework::ReadTarget;

// One row of the port list.
struct PortStateRow {
  framework::Cell port;   // the port number as the switch gives it (decimal text)
  framework::Cell state;  // kPortEnabled, kPortDisabled or (unnamed) kPortOther
  friend bool operator==(const PortStateRow&, const PortStateRow&) = default;
};

// One row of the MAC list. The switch gets an entry again only when its
// MAC, VLAN name and action were read or set.
struct MacEntryRow {
  framework::Cell mac;       // 12 upper-case hex digits
  framework::Cell vlanName;  // as text; read, its bytes as the switch holds them
  framework::Cell action;    // kActionCreate or kActionDelete
  // The row's index in the switch's table (the MAC as six numbers, dotted)
  // when it was read from the switch: its identity there. Empty for an
  // entry the person added.
  std::string readIndex;
  // An entry the person added: the switches the Applies since the reading
  // carried it to (framework::ListCells::CarriedOf).
  framework::CarriedTo carriedTo;
  // An Apply since the reading sent the entry's destroy
  // (framework::ListCells::DestroySent). An entry read so marked and set
  // back to "Create" may be gone from the switch read: it goes to every
  // switch as an entry added does, made where it is lacking
  // (framework::ListedRowFrom); it keeps its index, and its deletion goes to
  // every switch, as a read entry's does.
  bool destroySent = false;
  friend bool operator==(const MacEntryRow&, const MacEntryRow&) = default;
};

// The global settings, as the radios' texts.
struct GlobalState {
  framework::Cell admin;   // kAdminNames
  framework::Cell method;  // kMethodNames
  friend bool operator==(const GlobalState&, const GlobalState&) = default;
};

// Rows made of walked values; a value missing or of another kind is a cell
// not read.
// Port state "1" is enabled, "2" disabled; any other value shows "Other"
// and is not written.
[[nodiscard]] PortStateRow PortStateRowOf(const framework::WalkRow& values);
// The first 6 bytes of the MAC (a shorter value reads as if padded with zero
// bytes), the VLAN name as text (framework::ReadTextCell: its bytes kept),
// and "Create" for a row status read, whatever its value: a row the switch
// holds is one it should keep.
[[nodiscard]] MacEntryRow MacEntryRowOf(const framework::WalkRow& values);
// The MAC-list row of a table row read with its index, which it keeps
// (MacEntryRow::readIndex); nothing for a row whose MAC (its key column:
// exactly 6 bytes) is not what its index says, or was not read: such a row
// is left out, and never written.
[[nodiscard]] std::optional<MacEntryRow> IndexedMacEntryRowOf(const framework::IndexedWalkRow& row);
// Admin state "2" enabled, "1" disabled; method "2" RADIUS, "1" local; any
// other value shows no choice and is not written.
[[nodiscard]] GlobalState GlobalStateOf(const framework::WalkRow& values);

// Reader functions (reader thread). The table readers walk `inputs.oids`
// together and post each row once the walk has stopped, unless the run is
// stopped; the global reader reads the two scalars in one request and posts
// them only when the switch answered. They return framework::kReaderDone, or
// kReaderIncomplete for a table the switch did not end or scalars it did
// not answer. The MAC database reader reads each row with its index
// (IndexedMacEntryRowOf); a row it leaves out makes its reading incomplete
// as well.
DWORD ReadPortStateThread(const ReadInputs& inputs,
                          platform::ui::ReaderContext<PortStateRow>& context);
DWORD ReadMacTableThread(const ReadInputs& inputs,
                         platform::ui::ReaderContext<MacEntryRow>& context);
DWORD ReadGlobalStateThread(const ReadInputs& inputs,
                            platform::ui::ReaderContext<GlobalState>& context);

}  // namespace macauth
