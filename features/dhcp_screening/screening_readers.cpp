#include "features/dhcp_screening/screening_readers.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"

namespace wentar {
namespace {

using framework::ValueAt;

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

// The switch's INTEGER values.
constexpr const char* kSwitchEnabled = "1";
constexpr const char* kOneMinute = "1";
constexpr const char* kFiveMinutes = "2";

// The filter's port map is read as 4 bytes (ports 1-32).
constexpr std::size_t kPortMapBytes = framework::kBitmapBytes4;
constexpr bool kNarrowMap = false;

}  // namespace

PortStateRow PortStateRowOf(const framework::WalkRow& values) {
  return {ValueAt(values, kPortValue),
          ValueAt(values, kPortStateValue) == kSwitchEnabled ? kStateEnabled : kStateDisabled};
}

FilterRow FilterRowOf(const framework::WalkRow& values) {
  const std::string portMap = framework::BytesToHex(ValueAt(values, kPortMapValue), kPortMapBytes);
  return {ValueAt(values, kServerIpValue),
          framework::BytesToHex(ValueAt(values, kMacValue), framework::kMacBytes),
          framework::PortMapToList(portMap, kNarrowMap)};
}

GlobalState GlobalStateOf(const framework::WalkRow& values) {
  const std::string& duration = ValueAt(values, kDurationValue);
  return {.trapLog = ValueAt(values, kTrapLogValue) == kSwitchEnabled ? TrapLogState::kEnabled
                                                                      : TrapLogState::kDisabled,
          .duration = duration == kOneMinute     ? SuppressDuration::kOneMinute
                      : duration == kFiveMinutes ? SuppressDuration::kFiveMinutes
                                                 : SuppressDuration::kThirtyMinutes};
}

DWORD ReadPortStateThread(const framework::ReadTarget& target,
                          platform::ui::ReaderContext<PortStateRow>& context) {
  return framework::PostTableRows(target, kPortStateKinds, context, &PortStateRowOf);
}

DWORD ReadFilterEntriesThread(const framework::ReadTarget& target,
                              platform::ui::ReaderContext<FilterRow>& context) {
  return framework::PostTableRows(target, kFilterKinds, context, &FilterRowOf);
}

DWORD ReadGlobalStateThread(const framework::ReadTarget& target,
                            platform::ui::ReaderContext<GlobalState>& context) {
  // A switch that does not answer leaves the page's radios as they are.
  return framework::PostScalarRow(target, kGlobalKinds, context, &GlobalStateOf);
}

}  // namespace wentar
