/*
 * Turns a model's SecurityOids into the OID list each of the three readers asks for, and turns
 * each walked row back into a page row. The row builders pick values by position, not by OID, so
 * the positions below must follow the order the list functions return. Each reader thread function
 * passes an array of value kinds, one per requested OID, and a row builder to the framework's
 * table or scalar poster, which reads the target and posts each built row through the context.
 */
#include "features/port_security/security_readers.h"

#include "features/port_security/security_values.h"

namespace velloc {
namespace {

using framework::ValueAt;

// Positions of the values in a walked port security row.
constexpr std::size_t kPortValue = 0;
constexpr std::size_t kAdminStateValue = 1;
// Admin state sits at position 1 and maximum learning at 2, although their columns are .4 and .2,
// because a position is the place in SecurityTableOids; changing the list or these positions alone
// misreads every row.
constexpr std::size_t kMaxLearningValue = 2;
constexpr std::size_t kLockModeValue = 3;
// ... in the trap/log reading ...
constexpr std::size_t kTrapLogValue = 0;
// ... and in a walked binding row.
constexpr std::size_t kBindingPortValue = 0;
// These follow the order of BindingTableOids: port index first, then binding state.
constexpr std::size_t kBindingStateValue = 1;
// Every value of the three readers is an INTEGER.
using enum platform::snmp::ValueKind;
// One kind per OID that the matching list asks for, in the same order: four for the port security
// table, one for the trap/log scalar and two for the binding table.
constexpr platform::snmp::ValueKind kSecurityKinds[] = {kInteger, kInteger, kInteger, kInteger};
constexpr platform::snmp::ValueKind kTrapLogKinds[] = {kInteger};
constexpr platform::snmp::ValueKind kBindingKinds[] = {kInteger, kInteger};

}  // namespace

std::vector<std::string> SecurityTableOids(const SecurityOids& oids) {
  // Port index, admin state, maximum learning, lock mode: this order gives the positions 0 to 3
  // above.
  return {oids.portIndexColumn, oids.adminStateColumn, oids.maxLearningColumn, oids.lockModeColumn};
}

std::vector<std::string> TrapLogOids(const SecurityOids& oids) {
  return {oids.trapLogOid};
}

std::vector<std::string> BindingTableOids(const SecurityOids& oids) {
  return {oids.bindingPortColumn, oids.bindingStateColumn};
}

PortSecurityRow PortSecurityRowOf(const framework::WalkRow& values) {
  // Admin state and lock mode are looked up in the name tables, so a value the tables lack becomes
  // an unnamed cell shown as kOtherText. The port and maximum learning stay as read. For example,
  // values {"7","9","0","4"} give port 7, admin "other", maximum 0 and lock "DeleteOnReset".
  return {framework::ReadCell(values, kPortValue),
          framework::NamedCell(values, kAdminStateValue, AdminStateNames(), kOtherText),
          framework::ReadCell(values, kMaxLearningValue),
          framework::NamedCell(values, kLockModeValue, LockModeNames(), kOtherText)};
}

framework::Cell TrapLogOf(const framework::WalkRow& values) {
  // There is no fallback text here, so a state outside TrapLogNames gives an unnamed cell with
  // empty text.
  return framework::NamedCell(values, kTrapLogValue, TrapLogNames(), {});
}

BindingRow BindingRowOf(const framework::WalkRow& values) {
  // Binding values stay plain strings, with no name lookup; an empty walk row gives {"", ""}.
  return {ValueAt(values, kBindingPortValue), ValueAt(values, kBindingStateValue)};
}

DWORD ReadSecurityTableThread(const framework::ReadTarget& target, SecurityContext& context) {
  // The table readers share PostTableRows and differ only in the kinds they pass and the row
  // builder.
  return framework::PostTableRows(target, kSecurityKinds, context, &PortSecurityRowOf);
}

DWORD ReadTrapLogThread(const framework::ReadTarget& target, TrapLogContext& context) {
  // PostScalarRow is used for the single trap/log value, not a column walk.
  return framework::PostScalarRow(target, kTrapLogKinds, context, &TrapLogOf);
}

DWORD ReadBindingStateThread(const framework::ReadTarget& target, BindingContext& context) {
  return framework::PostTableRows(target, kBindingKinds, context, &BindingRowOf);
}

}  // namespace velloc
