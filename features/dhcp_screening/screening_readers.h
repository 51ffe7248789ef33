// The three readers of the DHCP server screening page: the port states, the
// DHCP offer filter table and the two global scalars of one switch. Each runs
// on a reader thread of its own slot and posts what it reads to the page.
#pragma once

#include <string>

#include "framework/switch_access/switch_io.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace wentar {

// Texts of the port list's state column.
inline constexpr const char* kStateEnabled = "Enabled";
inline constexpr const char* kStateDisabled = "Disabled";

// One row of the port list.
struct PortStateRow {
  std::string port;   // the port number as the switch gives it (decimal text)
  std::string state;  // kStateEnabled or kStateDisabled

  friend bool operator==(const PortStateRow&, const PortStateRow&) = default;
};

// One row of the filter list (and of the pending-deletion list).
struct FilterRow {
  std::string serverIp;  // dotted decimal
  std::string mac;       // 12 hex digits
  std::string ports;     // port-list text

  friend bool operator==(const FilterRow&, const FilterRow&) = default;
};

// The trap/log state as the page keeps it (the codes are the page's own).
enum class TrapLogState { kEnabled = 2, kDisabled = 3 };
// The illegal-server log suppress duration; the codes are what the switch takes.
enum class SuppressDuration { kOneMinute = 1, kFiveMinutes = 2, kThirtyMinutes = 3 };

struct GlobalState {
  TrapLogState trapLog = TrapLogState::kEnabled;
  SuppressDuration duration = SuppressDuration::kFiveMinutes;

  friend bool operator==(const GlobalState&, const GlobalState&) = default;
};

// Rows of read values, in the order of the reader's OIDs. A missing value reads as empty; a value
// shorter than the width read (6 bytes of MAC, 4 bytes of port map) as if padded with zeros. Port
// row: (port index, port state); state value "1" is enabled, any other disabled.
[[nodiscard]] PortStateRow PortStateRowOf(const framework::WalkRow& values);
// Filter row: (server IP, MAC bytes, port map bytes); ports 1-32.
[[nodiscard]] FilterRow FilterRowOf(const framework::WalkRow& values);
// Globals: (trap/log state, suppress duration); "1" enables the trap/log
// state; "1" and "2" are one and five minutes, anything else thirty.
[[nodiscard]] GlobalState GlobalStateOf(const framework::WalkRow& values);

using PortStateSlot = platform::ui::ReaderSlot<framework::ReadTarget, PortStateRow>;
using FilterSlot = platform::ui::ReaderSlot<framework::ReadTarget, FilterRow>;
using GlobalSlot = platform::ui::ReaderSlot<framework::ReadTarget, GlobalState>;

// Reader functions (reader thread). The two walkers post one row per table
// row until the walk ends or they are asked to stop; the global reader reads
// both scalars in one GetRequest and posts them only when the switch answered.
// They return 0.
DWORD ReadPortStateThread(const framework::ReadTarget& target,
                          platform::ui::ReaderContext<PortStateRow>& context);
DWORD ReadFilterEntriesThread(const framework::ReadTarget& target,
                              platform::ui::ReaderContext<FilterRow>& context);
DWORD ReadGlobalStateThread(const framework::ReadTarget& target,
                            platform::ui::ReaderContext<GlobalState>& context);

}  // namespace wentar
