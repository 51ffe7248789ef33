// Three readers of the MAC-based access control page: the port states, the
// local MAC database and the two global settings. Each runs on a reader
// thread of its own slot with a snapshot of the current switch and the
// objects it reads, and posts what it found. The switch's VLAN names come
// from the shared VLAN name reader (framework/feature_page/vlan_names.h).
#pragma once

#include <string>
#include <vector>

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

// What a run reads: the switch, its read community and the objects (table
// columns walked together, or scalars read in one request).
using ReadInputs = framework::ReadTarget;

// One row of the port list.
struct PortStateRow {
  std::string port;   // the port number as the switch gives it (decimal text)
  std::string state;  // kPortEnabled, kPortDisabled or kPortOther
  friend bool operator==(const PortStateRow&, const PortStateRow&) = default;
};

// One row of the MAC list.
struct MacEntryRow {
  std::string mac;       // 12 upper-case hex digits
  std::string vlanName;  // as text
  std::string action;    // kActionCreate or kActionDelete
  friend bool operator==(const MacEntryRow&, const MacEntryRow&) = default;
};

// The global settings as the switch holds them.
struct GlobalState {
  bool adminEnabled = true;
  bool methodRadius = true;
  friend bool operator==(const GlobalState&, const GlobalState&) = default;
};

// Rows made of walked values. Missing values read as empty.
// Port state "1" is enabled, "2" disabled, anything else other.
[[nodiscard]] PortStateRow PortStateRowOf(const framework::WalkRow& values);
// The first 6 bytes of the MAC (a shorter value reads as if padded with zero
// bytes), the VLAN name as text (framework::TextAt), and "Create" whatever
// the row status.
[[nodiscard]] MacEntryRow MacEntryRowOf(const framework::WalkRow& values);
// Admin state "2" is enabled, anything else disabled; method "2" is RADIUS,
// anything else local.
[[nodiscard]] GlobalState GlobalStateOf(const framework::WalkRow& values);

using PortStateSlot = platform::ui::ReaderSlot<ReadInputs, PortStateRow>;
using MacTableSlot = platform::ui::ReaderSlot<ReadInputs, MacEntryRow>;
using GlobalStateSlot = platform::ui::ReaderSlot<ReadInputs, GlobalState>;

// Reader functions (reader thread). The table readers walk `inputs.oids`
// together until the walk ends or the run is stopped and post each row; the
// global reader reads the two scalars in one request and posts them only
// when the switch answered. They return 0.
DWORD ReadPortStateThread(const ReadInputs& inputs,
                          platform::ui::ReaderContext<PortStateRow>& context);
DWORD ReadMacTableThread(const ReadInputs& inputs,
                         platform::ui::ReaderContext<MacEntryRow>& context);
DWORD ReadGlobalStateThread(const ReadInputs& inputs,
                            platform::ui::ReaderContext<GlobalState>& context);

}  // namespace macauth
