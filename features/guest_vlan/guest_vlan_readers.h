// The guest VLAN reader of the guest VLAN page: it reads the guest VLAN of a
// switch (its name and member ports, two scalars in one request) on a reader
// slot of its own. The switch's VLAN names come from the shared VLAN name
// reader (framework/feature_page/vlan_names.h).
#pragma once

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace solvane {

// What the guest VLAN reader found: both cells not read when the switch did
// not answer the read.
struct GuestVlanReading {
  framework::Cell name;  // the guest VLAN's name as text, its bytes kept
  // Port-list text of its member ports; read, the bitmap's bytes as the
  // switch gave them (framework/switch_access/port_map_cells.h).
  framework::Cell ports;

  friend bool operator==(const GuestVlanReading&, const GuestVlanReading&) = default;
};

using GuestVlanContext = platform::ui::ReaderContext<GuestVlanReading>;

// The reading of the two values (name, port bitmap) a switch answered. The
// name shows as text and is sent back as read (framework::ReadTextCell); the
// bitmap shows every port of every byte the switch gave; a value missing or
// of another kind is a cell not read.
[[nodiscard]] GuestVlanReading GuestVlanOf(const framework::WalkRow& values);

// Reader function (reader thread), for the name and ports scalars of
// `target` (".0" included), in that order. It posts exactly one reading:
// when the switch did not answer, one with nothing read, and it returns
// framework::kReaderIncomplete.
DWORD ReadGuestPortsThread(const framework::ReadTarget& target, GuestVlanContext& context);

}  // namespace solvane
