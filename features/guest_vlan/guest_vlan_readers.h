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

// What the guest VLAN reader reads: a snapshot of the page's current switch
// with the name and ports scalars (".0" included), in that order.
struct GuestVlanInputs {
  framework::ReadTarget target;
  bool readsWide = false;  // the 8-byte reader shows ports 1-64
};

// What the guest VLAN reader found: both cells not read when the switch did
// not answer the read.
struct GuestVlanReading {
  framework::Cell name;   // the guest VLAN's name as text, its bytes kept
  framework::Cell ports;  // port-list text of its member ports

  friend bool operator==(const GuestVlanReading&, const GuestVlanReading&) = default;
};

using GuestVlanContext = platform::ui::ReaderContext<GuestVlanReading>;

// The reading of the two values (name, port bitmap) a switch answered. The
// name shows as text and is sent back as read (framework::ReadTextCell); a
// value missing or of another kind is a cell not read.
// The 8-byte form reads the first 8 bytes of the bitmap (ports 1-64 when
// `wide`, else 1-32), the 32-byte form the first 32 (ports 1-256); a shorter
// bitmap reads as if padded with zero bytes.
[[nodiscard]] GuestVlanReading GuestVlanOf8(const framework::WalkRow& values, bool wide);
[[nodiscard]] GuestVlanReading GuestVlanOf32(const framework::WalkRow& values);

// Reader functions (reader thread). They post exactly one reading: when the
// switch did not answer, one with nothing read, and they return
// framework::kReaderIncomplete.
DWORD ReadGuestPortsThread8(const GuestVlanInputs& inputs, GuestVlanContext& context);
DWORD ReadGuestPortsThread32(const GuestVlanInputs& inputs, GuestVlanContext& context);

}  // namespace solvane
