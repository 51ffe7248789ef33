#include "features/mac_access_control/mac_readers.h"

#include "framework/conversions/hex_bytes.h"

namespace macauth {
namespace {

using framework::ValueAt;

// Values as the switch gives them.
constexpr const char* kStateEnabled = "1";
constexpr const char* kStateDisabled = "2";
constexpr const char* kAdminEnabled = "2";
constexpr const char* kMethodRadius = "2";

// Positions of the values in a walked row.
constexpr std::size_t kPortValue = 0;
constexpr std::size_t kStateValue = 1;
constexpr std::size_t kMacValue = 0;
constexpr std::size_t kVlanNameValue = 1;
constexpr std::size_t kAdminValue = 0;
constexpr std::size_t kMethodValue = 1;

// The kinds of the values, place by place (the MAC table's third column is
// its row status).
using enum platform::snmp::ValueKind;
constexpr platform::snmp::ValueKind kPortStateKinds[] = {kInteger, kInteger};
constexpr platform::snmp::ValueKind kMacEntryKinds[] = {kOctetString, kOctetString, kInteger};
constexpr platform::snmp::ValueKind kGlobalKinds[] = {kInteger, kInteger};

}  // namespace

PortStateRow PortStateRowOf(const framework::WalkRow& values) {
  const std::string& state = ValueAt(values, kStateValue);
  const char* text = state == kStateEnabled    ? kPortEnabled
                     : state == kStateDisabled ? kPortDisabled
                                               : kPortOther;
  return {ValueAt(values, kPortValue), text};
}

MacEntryRow MacEntryRowOf(const framework::WalkRow& values) {
  // A row read from the switch is one it should keep: Apply sends it again
  // as a creation.
  return {framework::BytesToHex(ValueAt(values, kMacValue), framework::kMacBytes),
          framework::TextAt(values, kVlanNameValue), kActionCreate};
}

GlobalState GlobalStateOf(const framework::WalkRow& values) {
  return {.adminEnabled = ValueAt(values, kAdminValue) == kAdminEnabled,
          .methodRadius = ValueAt(values, kMethodValue) == kMethodRadius};
}

DWORD ReadPortStateThread(const ReadInputs& inputs,
                          platform::ui::ReaderContext<PortStateRow>& context) {
  return framework::PostTableRows(inputs, kPortStateKinds, context, &PortStateRowOf);
}

DWORD ReadMacTableThread(const ReadInputs& inputs,
                         platform::ui::ReaderContext<MacEntryRow>& context) {
  return framework::PostTableRows(inputs, kMacEntryKinds, context, &MacEntryRowOf);
}

DWORD ReadGlobalStateThread(const ReadInputs& inputs,
                            platform::ui::ReaderContext<GlobalState>& context) {
  return framework::PostScalarRow(inputs, kGlobalKinds, context, &GlobalStateOf);
}

}  // namespace macauth
