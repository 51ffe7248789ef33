/*
 * Turns the rows the framework reads into the page's port rows and global cells. Both reads work
 * by handing the expected value kinds and a converter to the framework's table and scalar posters.
 */
#include "features/loopback_detection/loopback_readers.h"

#include "features/loopback_detection/loopback_values.h"

namespace kastrin {
namespace {

// Positions of the values in a port row and in the global row.
constexpr std::size_t kPortValue = 0;
constexpr std::size_t kStateValue = 1;
// The third position of a port row holds the loop status, which comes from column 4 of the table.
constexpr std::size_t kLoopStatusValue = 2;
constexpr std::size_t kGlobalStateValue = 0;
constexpr std::size_t kIntervalValue = 1;
constexpr std::size_t kRecoverTimeValue = 2;
constexpr std::size_t kModeValue = 3;
// Every value of both readers is an INTEGER.
using enum platform::snmp::ValueKind;
// One kind per value: the port row has three and the global row has four.
constexpr platform::snmp::ValueKind kPortKinds[] = {kInteger, kInteger, kInteger};
constexpr platform::snmp::ValueKind kGlobalKinds[] = {kInteger, kInteger, kInteger, kInteger};

}  // namespace

// A loop status that was read but is outside 1 to 3 shows "None"; one that was not read shows
// nothing at all.
LoopbackPortRow PortRowOf(const framework::WalkRow& values) {
  return {framework::ReadCell(values, kPortValue),
          framework::NamedCell(values, kStateValue, StateNames(), kUnnamedPortStateText),
          values.IsRead(kLoopStatusValue) ? std::string(LoopStatusText(values[kLoopStatusValue]))
                                          : std::string()};
}

GlobalCells GlobalCellsOf(const framework::WalkRow& values) {
  // The cells are filled in field order, but the positions differ: mode is the fourth value in the
  // row and recover time the third. A global state or mode that no name stands for becomes an
  // empty text, so its combo shows no entry.
  return {.state = framework::NamedCell(values, kGlobalStateValue, StateNames(), {}),
          .interval = framework::ReadCell(values, kIntervalValue),
          .mode = framework::NamedCell(values, kModeValue, ModeNames(), {}),
          .recoverTime = framework::ReadCell(values, kRecoverTimeValue)};
}

DWORD ReadLoopbackPortThread(const framework::ReadTarget& target, PortReaderContext& context) {
  return framework::PostTableRows(target, kPortKinds, context, &PortRowOf);
}

DWORD ReadGlobalStateThread(const framework::ReadTarget& target, GlobalReaderContext& context) {
  return framework::PostScalarRow(target, kGlobalKinds, context, &GlobalCellsOf);
}

}  // namespace kastrin
