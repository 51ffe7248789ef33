// The readers of the guest VLAN page: one reads the guest VLAN of a switch
// (its name and member ports, two scalars in one request), the other walks
// the switch's VLAN names for the name combo. Each runs on a reader slot of
// its own.
#pragma once

#include <string>

#include "framework/feature_page/switch_io.h"
#include "framework/feature_page/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace solvane {

// The VLAN static name column of the bridge MIB: one row per VLAN.
inline constexpr const char* kVlanStaticNameColumn = "1.3.6.1.2.1.17.7.1.4.3.1.1";

// What the guest VLAN reader reads: a snapshot of the page's current switch
// with the name and ports scalars (".0" included), in that order.
struct GuestVlanInputs {
  framework::ReadTarget target;
  bool readsWide = false;  // the 8-byte reader shows ports 1-64
};

// What the guest VLAN reader found.
struct GuestVlanReading {
  bool read = false;  // false: the switch did not answer both objects
  std::string name;   // the guest VLAN's name as text
  std::string ports;  // port-list text of its member ports

  friend bool operator==(const GuestVlanReading&, const GuestVlanReading&) = default;
};

using GuestVlanSlot = platform::ui::ReaderSlot<GuestVlanInputs, GuestVlanReading>;
using GuestVlanContext = platform::ui::ReaderContext<GuestVlanReading>;
// The VLAN name reader walks the target's one column; one row per VLAN: its name.
using VlanNameSlot = platform::ui::ReaderSlot<framework::ReadTarget, std::string>;
using VlanNameContext = platform::ui::ReaderContext<std::string>;

// The reading of the two values (name, port bitmap) a switch answered. The
// name is the value as text, up to a terminating zero byte if it holds one.
// The 8-byte form reads the first 8 bytes of the bitmap (ports 1-64 when
// `wide`, else 1-32), the 32-byte form the first 32 (ports 1-256); a shorter
// bitmap reads as if padded with zero bytes.
[[nodiscard]] GuestVlanReading GuestVlanOf8(const framework::WalkRow& values, bool wide);
[[nodiscard]] GuestVlanReading GuestVlanOf32(const framework::WalkRow& values);

// Reader functions (reader thread). The guest VLAN readers post exactly one
// reading (not read when the switch did not answer); the VLAN name reader
// posts every name of the walk, in the switch's order, and stops early when
// asked to.
DWORD ReadGuestPortsThread8(const GuestVlanInputs& inputs, GuestVlanContext& context);
DWORD ReadGuestPortsThread32(const GuestVlanInputs& inputs, GuestVlanContext& context);
DWORD ReadVlanNamesThread(const framework::ReadTarget& target, VlanNameContext& context);

}  // namespace solvane
