#include "features/guest_vlan/guest_vlan_readers.h"

#include <functional>
#include <optional>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace solvane {
namespace {

constexpr std::size_t kNameValue = 0;
constexpr std::size_t kPortsValue = 1;
constexpr platform::snmp::ValueKind kGuestVlanKinds[] = {platform::snmp::ValueKind::kOctetString,
                                                         platform::snmp::ValueKind::kOctetString};
constexpr std::size_t kReadBytes8 = 8;
constexpr std::size_t kReadBytes32 = 32;

// Unlike a table row, an unanswered read is news here: it empties the page's
// fields.
DWORD ReadGuestVlan(const GuestVlanInputs& inputs, GuestVlanContext& context,
                    const std::function<GuestVlanReading(const framework::WalkRow&)>& readingOf) {
  const std::optional<framework::WalkRow> values =
      framework::ReadScalars(inputs.target, kGuestVlanKinds);
  (void)context.Post(values ? readingOf(*values) : GuestVlanReading{});
  return values ? framework::kReaderDone : framework::kReaderIncomplete;
}

}  // namespace

GuestVlanReading GuestVlanOf8(const framework::WalkRow& values, bool wide) {
  return {framework::ReadTextCell(values, kNameValue),
          framework::ReadShownCell(values, kPortsValue, [wide](const std::string& bitmap) {
            return framework::PortMapToList(framework::BytesToHex(bitmap, kReadBytes8), wide);
          })};
}

GuestVlanReading GuestVlanOf32(const framework::WalkRow& values) {
  return {framework::ReadTextCell(values, kNameValue),
          framework::ReadShownCell(values, kPortsValue, [](const std::string& bitmap) {
            return framework::PortMapToList32(framework::BytesToHex(bitmap, kReadBytes32));
          })};
}

DWORD ReadGuestPortsThread8(const GuestVlanInputs& inputs, GuestVlanContext& context) {
  return ReadGuestVlan(inputs, context, [wide = inputs.readsWide](const framework::WalkRow& v) {
    return GuestVlanOf8(v, wide);
  });
}

DWORD ReadGuestPortsThread32(const GuestVlanInputs& inputs, GuestVlanContext& context) {
  return ReadGuestVlan(inputs, context, &GuestVlanOf32);
}

}  // namespace solvane
