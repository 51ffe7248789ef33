#include "features/dhcp_screening/screening_readers.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/oid_index.h"
#include "framework/switch_access/port_map_cells.h"

namespace wentar {
namespace {

// Value positions of the rows, in the order of the readers' OIDs.
constexpr std::size_t kPortValue = 0;
constexpr std::size_t kPortStateValue = 1;
constexpr std::size_t kServerIpValue = 0;
constexpr std::size_t kMacValue = 1;
constexpr std::size_t kPortMapValue = 2;
constexpr std::size_t kTrapLogValue = 0;
constexpr std::size_t kDurationValue = 1;

// The kinds of the values, place by place.
using enum platform::snmp::ValueKind;
constexpr platform::snmp::ValueKind kPortStateKinds[] = {kInteger, kInteger};
constexpr platform::snmp::ValueKind kFilterKinds[] = {kIpAddress, kOctetString, kOctetString};
constexpr platform::snmp::ValueKind kGlobalKinds[] = {kInteger, kInteger};

// A global value no radio stands for: the group shows no choice.
constexpr const char* kNoChoice = "";

}  // namespace

PortStateRow PortStateRowOf(const framework::WalkRow& values) {
  // A state the page cannot name is shown as such, and goes back to the
  // switch only as the person sets it.
  return {
      framework::ReadCell(values, kPortValue),
      framework::NamedCell(values, kPortStateValue, kPortStateNames, framework::kUnnamedStateText)};
}

FilterRow FilterRowOf(const framework::WalkRow& values) {
  return {framework::ReadCell(values, kServerIpValue),
          framework::ReadShownCell(values, kMacValue,
                                   [](const std::string& bytes) {
                                     return framework::BytesToHex(bytes, framework::kMacBytes);
                                   }),
          framework::ReadPortMapCell(values, kPortMapValue)};
}

std::optional<FilterRow> IndexedFilterRowOf(const framework::IndexedWalkRow& row) {
  const framework::WalkRow& values = row.values;
  if (!values.IsRead(kServerIpValue) || !values.IsRead(kMacValue))
    return std::nullopt;
  const std::optional<std::string> ip = framework::Ipv4Index(values[kServerIpValue]);
  const std::optional<std::string> mac = framework::MacBytesIndex(values[kMacValue]);
  if (!ip || !mac || row.index != *ip + "." + *mac)
    return std::nullopt;
  FilterRow filter = FilterRowOf(values);
  filter.readIndex = row.index;
  return filter;
}

GlobalState GlobalStateOf(const framework::WalkRow& values) {
  return {.trapLog = framework::NamedCell(values, kTrapLogValue, kTrapLogNames, kNoChoice),
          .duration = framework::NamedCell(values, kDurationValue, kDurationNames, kNoChoice)};
}

DWORD ReadPortStateThread(const framework::ReadTarget& target,
                          platform::ui::ReaderContext<PortStateRow>& context) {
  return framework::PostTableRows(target, kPortStateKinds, context, &PortStateRowOf);
}

DWORD ReadFilterEntriesThread(const framework::ReadTarget& target,
                              platform::ui::ReaderContext<FilterRow>& context) {
  return framework::PostIndexedTableRows(target, kFilterKinds, context, &IndexedFilterRowOf);
}

DWORD ReadGlobalStateThread(const framework::ReadTarget& target,
                            platform::ui::ReaderContext<GlobalState>& context) {
  // A switch that does not answer leaves the radios without a choice.
  return framework::PostScalarRow(target, kGlobalKinds, context, &GlobalStateOf);
}

}  // namespace wentar
