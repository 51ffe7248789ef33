/*
 * Turns the two scalars a switch answers into a GuestVlanReading and runs the guest VLAN read on
 * its reader thread, posting exactly one reading per run whether or not the switch answered.
 */
#include "features/guest_vlan/guest_vlan_readers.h"

#include <optional>

#include "framework/switch_access/port_map_cells.h"

namespace solvane {
namespace {

// Positions in the answered row: the name first, then the port bitmap, in the same order as
// kGuestVlanKinds and the targets the reader is given.
constexpr std::size_t kNameValue = 0;
constexpr std::size_t kPortsValue = 1;
constexpr platform::snmp::ValueKind kGuestVlanKinds[] = {platform::snmp::ValueKind::kOctetString,
                                                         platform::snmp::ValueKind::kOctetString};

}  // namespace

GuestVlanReading GuestVlanOf(const framework::WalkRow& values) {
  return {framework::ReadTextCell(values, kNameValue),
          framework::ReadPortMapCell(values, kPortsValue)};
}

DWORD ReadGuestPortsThread(const framework::ReadTarget& target, GuestVlanContext& context) {
  // Unlike a table row, an unanswered read is news here: it empties the
  // page's fields.
  const std::optional<framework::WalkRow> values = framework::ReadScalars(target, kGuestVlanKinds);
  (void)context.Post(values ? GuestVlanOf(*values) : GuestVlanReading{});
  return values ? framework::kReaderDone : framework::kReaderIncomplete;
}

}  // namespace solvane
