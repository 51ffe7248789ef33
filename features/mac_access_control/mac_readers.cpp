/*
 * Turns the values read from a switch into the page's rows and runs the page's three readers on
 * their reader threads. Each reader gives the framework the value kinds it expects, place by
 * place, and a function that builds one row from the values at those places. A value missing or of
 * another kind reaches the builder as a cell not read. For the MAC database, each row's index is
 * checked against the MAC it holds before the row is kept.
 */
#include "features/mac_access_control/mac_readers.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/oid_index.h"

namespace macauth {
namespace {

// Positions of the values in a walked row.
constexpr std::size_t kPortValue = 0;
constexpr std::size_t kStateValue = 1;
// The MAC table's places start again at zero because it is walked on its own, apart from the port
// table.
constexpr std::size_t kMacValue = 0;
constexpr std::size_t kVlanNameValue = 1;
constexpr std::size_t kRowStatusValue = 2;
constexpr std::size_t kAdminValue = 0;
constexpr std::size_t kMethodValue = 1;

// The kinds of the values, place by place (the MAC table's third column is
// its row status).
using enum platform::snmp::ValueKind;
constexpr platform::snmp::ValueKind kPortStateKinds[] = {kInteger, kInteger};
constexpr platform::snmp::ValueKind kMacEntryKinds[] = {kOctetString, kOctetString, kInteger};
constexpr platform::snmp::ValueKind kGlobalKinds[] = {kInteger, kInteger};

// A global value no radio stands for: the group shows no choice.
constexpr const char* kNoChoice = "";

}  // namespace

// The port number is kept as the switch gives it; a state value with no entry in kPortStateNames
// becomes kPortOther.
PortStateRow PortStateRowOf(const framework::WalkRow& values) {
  return {framework::ReadCell(values, kPortValue),
          framework::NamedCell(values, kStateValue, kPortStateNames, kPortOther)};
}

MacEntryRow MacEntryRowOf(const framework::WalkRow& values) {
  return {framework::ReadShownCell(values, kMacValue,
                                   [](const std::string& bytes) {
                                     // The bytes 00 11 22 33 44 55 show as "001122334455".
                                     return framework::BytesToHex(bytes, framework::kMacBytes);
                                   }),
          framework::ReadTextCell(values, kVlanNameValue),
          framework::ReadShownCell(values, kRowStatusValue,
                                   [](const std::string&) { return std::string(kActionCreate); })};
}

std::optional<MacEntryRow> IndexedMacEntryRowOf(const framework::IndexedWalkRow& row) {
  const framework::WalkRow& values = row.values;
  // Without the MAC, the index has nothing to be checked against.
  if (!values.IsRead(kMacValue))
    return std::nullopt;
  // The bytes 00 11 22 33 44 55 give "0.17.34.51.68.85"; a value that is not exactly six bytes
  // gives nothing.
  const std::optional<std::string> mac = framework::MacBytesIndex(values[kMacValue]);
  if (!mac || row.index != *mac)
    return std::nullopt;
  MacEntryRow entry = MacEntryRowOf(values);
  // Kept so that a later Apply addresses this very row, not one built from the MAC as shown.
  entry.readIndex = row.index;
  return entry;
}

GlobalState GlobalStateOf(const framework::WalkRow& values) {
  return {.admin = framework::NamedCell(values, kAdminValue, kAdminNames, kNoChoice),
          .method = framework::NamedCell(values, kMethodValue, kMethodNames, kNoChoice)};
}

DWORD ReadPortStateThread(const ReadInputs& inputs,
                          platform::ui::ReaderContext<PortStateRow>& context) {
  return framework::PostTableRows(inputs, kPortStateKinds, context, &PortStateRowOf);
}

DWORD ReadMacTableThread(const ReadInputs& inputs,
                         platform::ui::ReaderContext<MacEntryRow>& context) {
  return framework::PostIndexedTableRows(inputs, kMacEntryKinds, context, &IndexedMacEntryRowOf);
}

DWORD ReadGlobalStateThread(const ReadInputs& inputs,
                            platform::ui::ReaderContext<GlobalState>& context) {
  return framework::PostScalarRow(inputs, kGlobalKinds, context, &GlobalStateOf);
}

}  // namespace macauth
