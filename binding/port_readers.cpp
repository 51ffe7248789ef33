/*
 * Turns walked rows of a switch's port binding and port security tables into the rows the port
 * page shows. PortStateOids and PortSecurityOids list each table's columns in the order the column
 * enums index a walked row. PortSettingOf and PortSecurityOf turn state codes into texts, and any
 * code they do not know becomes an "other" text. Each reader function hands its converter to
 * PostTableRows, which posts every converted row to the reader context.
 */
#include "binding/port_readers.h"

namespace tessmar {
namespace {

// Values of the binding state column and the port security state column.
constexpr std::string_view kBindingEnabled = "2";
constexpr std::string_view kBindingDisabled = "3";
constexpr std::string_view kBindingLoose = "4";
constexpr std::string_view kSecurityEnabled = "2";
constexpr std::string_view kSecurityDisabled = "3";

// These are positions in a walked row, and they follow the order in which PortStateOids and
// PortSecurityOids list the columns, so changing one order means changing the other.
enum PortColumn : std::size_t { kPort = 0, kState = 1, kZeroIp = 2 };
enum SecurityColumn : std::size_t { kSecurityPort = 0, kSecurityState = 1 };

// Every column of both tables is an INTEGER: port number, state, zero IP.
using enum platform::snmp::ValueKind;
constexpr platform::snmp::ValueKind kPortStateKinds[] = {kInteger, kInteger, kInteger};
constexpr platform::snmp::ValueKind kPortSecurityKinds[] = {kInteger, kInteger};

// An empty value stays empty so that Apply writes nothing back. "2" takes the model's own enabled
// text, and a code not listed here, such as "7", shows as Other.
std::string StateText(const std::string& value, const PortBindingModel& model) {
  if (value.empty())
    return std::string();  // not read: nothing to show, nothing to write back
  if (value == kBindingEnabled)
    return std::string(model.enabledText);
  if (value == kBindingDisabled)
    return kStateDisabled;
  if (value == kBindingLoose)
    return kStateLoose;
  return kStateOther;
}

}  // namespace

std::vector<std::string> PortStateOids(const PortBindingModel& model) {
  std::vector<std::string> oids = {std::string(model.portColumn), std::string(model.stateColumn)};
  if (!model.zeroIpColumn.empty())
    oids.emplace_back(model.zeroIpColumn);
  return oids;
}

std::vector<std::string> PortSecurityOids(const PortBindingModel& model) {
  return {std::string(model.portSecurityPortColumn), std::string(model.portSecurityStateColumn)};
}

PortTessmarSetting PortSettingOf(const framework::WalkRow& values, const PortBindingModel& model) {
  PortTessmarSetting row{.port = framework::ValueAt(values, kPort),
                         .state = StateText(framework::ValueAt(values, kState), model),
                         .zeroIp = {}};
  const std::string& zeroIp = framework::ValueAt(values, kZeroIp);
  // Zero IP is filled only when the model has that column and the switch gave a value. Any value
  // other than the model's enabled value reads as Disabled.
  if (!model.zeroIpColumn.empty() && !zeroIp.empty())
    row.zeroIp = zeroIp == model.zeroIpEnabledValue ? kEnabledText : kDisabledText;
  return row;
}

PortSecurityState PortSecurityOf(const framework::WalkRow& values) {
  const std::string& state = framework::ValueAt(values, kSecurityState);
  // Unlike the binding state, an empty security state does not stay empty: it falls through to the
  // other text.
  return {.port = framework::ValueAt(values, kSecurityPort),
          .state = state == kSecurityEnabled    ? kEnabledText
                   : state == kSecurityDisabled ? kDisabledText
                                                : kSecurityOther};
}

DWORD ReadPortStateThread(const framework::ReadTarget& target, const PortBindingModel& model,
                          platform::ui::ReaderContext<PortTessmarSetting>& context) {
  // A model without a zero-IP column walks only the first two; the third
  // kind is then unused.
  return framework::PostTableRows(
      target, kPortStateKinds, context,
      [&model](const framework::WalkRow& values) { return PortSettingOf(values, model); });
}

DWORD ReadPortSecStateThread(const framework::ReadTarget& target,
                             platform::ui::ReaderContext<PortSecurityState>& context) {
  return framework::PostTableRows(target, kPortSecurityKinds, context, &PortSecurityOf);
}

}  // namespace tessmar
