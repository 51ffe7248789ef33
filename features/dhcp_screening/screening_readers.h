// The three readers of the DHCP server screening page: the port states, the
// DHCP offer filter table and the two global scalars of one switch. Each runs
// on a reader thread of its own slot and posts what it reads to the page.
//
// What they read are cells (framework/switch_access/read_cells.h): a value
// the switch did not give, or gave of another kind, is a cell not read,
// shown empty and never written; a state the page has no name for is shown
// and never written either.
#pragma once

#include <optional>
#include <string>

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/switch_io.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace wentar {

// Texts of the port list's state column, and of the trap/log radios.
inline constexpr const char* kStateEnabled = "Enabled";
inline constexpr const char* kStateDisabled = "Disabled";
// Texts of the suppress duration radios.
inline constexpr const char* kOneMinute = "1 min";
inline constexpr const char* kFiveMinutes = "5 mins";
inline constexpr const char* kThirtyMinutes = "30 mins";

// The values the switch holds and the page's names for them, for reading
// and writing alike.
// Port state: 1 enabled, 2 disabled. The page shows any other value as
// framework::kUnnamedStateText and never writes it.
inline constexpr framework::CellName kPortStateNames[] = {{"1", kStateEnabled},
                                                          {"2", kStateDisabled}};
inline constexpr framework::CellName kTrapLogNames[] = {{"1", kStateEnabled},
                                                        {"2", kStateDisabled}};
inline constexpr framework::CellName kDurationNames[] = {
    {"1", kOneMinute}, {"2", kFiveMinutes}, {"3", kThirtyMinutes}};

// One row of the port list.
struct PortStateRow {
  framework::Cell port;   // the port number as the switch gives it (decimal text)
  framework::Cell state;  // kStateEnabled, kStateDisabled or (unnamed) "Other"

  friend bool operator==(const PortStateRow&, const PortStateRow&) = default;
};

// One row of the filter list (and of the pending-deletion list). The switch
// gets an entry again only when all three cells were read or set.
struct FilterRow {
  framework::Cell serverIp;  // dotted decimal
  framework::Cell mac;       // 12 hex digits
  // Port-list text; read, the port map's bytes as the switch gave them
  // (framework/switch_access/port_map_cells.h).
  framework::Cell ports;
  // The row's index in the switch's table (server IP and MAC as ten
  // numbers, dotted) when it was read from the switch: its identity there.
  // Empty for an entry the person added.
  std::string readIndex;
  // An entry the person added: the switches the Applies since the reading
  // carried it to (framework::ListCells::CarriedOf).
  framework::CarriedTo carriedTo;
  // An Apply since the reading sent the entry's destroy
  // (framework::ListCells::DestroySent). An entry read so marked and added
  // again may be gone from the switch read: it goes to every switch as an
  // entry added does, made where it is lacking (framework::ListedRowFrom);
  // it keeps its index, and its deletion goes to every switch, as a read
  // entry's does.
  bool destroySent = false;

  friend bool operator==(const FilterRow&, const FilterRow&) = default;
};

// The two global settings, as the radios' texts.
struct GlobalState {
  framework::Cell trapLog;   // kTrapLogNames
  framework::Cell duration;  // kDurationNames

  friend bool operator==(const GlobalState&, const GlobalState&) = default;
};

// Rows of read values, in the order of the reader's OIDs. A value missing or
// of another kind is a cell not read; a MAC shorter than 6 bytes reads as if
// padded with zeros.
// Port row: (port index, port state); a state value kPortStateNames does not
// name shows framework::kUnnamedStateText and is not written.
[[nodiscard]] PortStateRow PortStateRowOf(const framework::WalkRow& values);
// Filter row: (server IP, MAC bytes, port map bytes); every port of every
// byte of the map.
[[nodiscard]] FilterRow FilterRowOf(const framework::WalkRow& values);
// The filter row of a table row read with its index, which it keeps
// (FilterRow::readIndex); nothing for a row whose server IP and MAC (its key
// columns: an address, and exactly 6 bytes) are not what its index says,
// or were not read: such a row is left out, and never written.
[[nodiscard]] std::optional<FilterRow> IndexedFilterRowOf(const framework::IndexedWalkRow& row);
// Globals: (trap/log state, suppress duration); a value the names do not
// name is shown as no choice and not written.
[[nodiscard]] GlobalState GlobalStateOf(const framework::WalkRow& values);

// Reader functions (reader thread). The two walkers post one row per table
// row, once the walk has stopped, unless they are asked to stop; the global
// reader reads both scalars in one GetRequest and posts them only when the
// switch answered. They return framework::kReaderDone, or kReaderIncomplete
// for a table the switch did not end or scalars it did not answer. The
// filter walker reads each row with its index (IndexedFilterRowOf); a row
// it leaves out makes its reading incomplete as well.
DWORD ReadPortStateThread(const framework::ReadTarget& target,
                          platform::ui::ReaderContext<PortStateRow>& context);
DWORD ReadFilterEntriesThread(const framework::ReadTarget& target,
                              platform::ui::ReaderContext<FilterRow>& context);
DWORD ReadGlobalStateThread(const framework::ReadTarget& target,
                            platform::ui::ReaderContext<GlobalState>& context);

}  // namespace wentar
