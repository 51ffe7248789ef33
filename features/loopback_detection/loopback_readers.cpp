#include "features/loopback_detection/loopback_readers.h"

#include "features/loopback_detection/loopback_values.h"

namespace kastrin {
namespace {

// Positions of the values in a port row and in the global row.
constexpr std::size_t kPortValue = 0;
constexpr std::size_t kStateValue = 1;
constexpr std::size_t kLoopStatusValue = 2;
constexpr std::size_t kGlobalStateValue = 0;
constexpr std::size_t kIntervalValue = 1;
constexpr std::size_t kRecoverTimeValue = 2;
constexpr std::size_t kModeValue = 3;
// Every value of both readers is an INTEGER.
using enum platform::snmp::ValueKind;
constexpr platform::snmp::ValueKind kPortKinds[] = {kInteger, kInteger, kInteger};
constexpr platform::snmp::ValueKind kGlobalKinds[] = {kInteger, kInteger, kInteger, kInteger};

}  // namespace

LoopbackPortRow PortRowOf(const framework::WalkRow& values) {
  using framework::ValueAt;
  return {ValueAt(values, kPortValue), std::string(PortStateText(ValueAt(values, kStateValue))),
          std::string(LoopStatusText(ValueAt(values, kLoopStatusValue)))};
}

GlobalValues GlobalValuesOf(const framework::WalkRow& values) {
  using framework::ValueAt;
  GlobalValues global{ValueAt(values, kGlobalStateValue), ValueAt(values, kIntervalValue),
                      ValueAt(values, kRecoverTimeValue), std::nullopt};
  if (values.size() > kModeValue)
    global.mode = values[kModeValue];
  return global;
}

DWORD ReadLoopbackPortThread(const framework::ReadTarget& target, PortReaderContext& context) {
  return framework::PostTableRows(target, kPortKinds, context, &PortRowOf);
}

DWORD ReadGlobalStateThread(const framework::ReadTarget& target, GlobalReaderContext& context) {
  return framework::PostScalarRow(target, kGlobalKinds, context, &GlobalValuesOf);
}

}  // namespace kastrin
