#include "binding/apply_requests.h"

#include <algorithm>

#include "binding/ip_text.h"
#include "framework/feature_page/table_readers.h"
#include "platform/base/decimal_text.h"

namespace tessmar {
namespace {

constexpr const char* kEnabled = "Enabled";
constexpr const char* kDisabled = "Disabled";
constexpr const char* kDestroy = "6";

BindingEntry Copied(const BindingEntry& row) {
  return {row.ip, row.mac, row.port, {}, row.mode};
}

bool SameBinding(const BindingEntry& a, const BindingEntry& b, const BindingModel& model) {
  return a.port == b.port && (!model.WritesMode() || a.mode == b.mode);
}

std::string PortStateValue(const std::string& state) {
  if (state == "Enabled" || state == "Enabled(Strict)")
    return "2";
  if (state == "Disabled")
    return "3";
  if (state == "Enabled(Loose)")
    return "4";
  return "1";
}

// "Enabled" gives `enabled`, anything else the value after it.
std::string Switched(const std::string& text, int enabled) {
  return std::to_string(text == kEnabled ? enabled : enabled + 1);
}

std::string Joined(std::string_view column, const std::string& index) {
  return std::string(column) + "." + index;
}

}  // namespace

BindingChanges CompareBindingTables(const std::vector<BindingEntry>& fileRows,
                                    const std::vector<BindingEntry>& switchRows,
                                    const BindingModel& model) {
  BindingChanges changes;
  if (model.writeSet == WriteSet::kNone)
    return changes;
  for (const BindingEntry& file : fileRows) {
    bool onSwitch = false;
    bool sameIp = false;
    for (const BindingEntry& row : switchRows) {
      if (row.ip != file.ip)
        continue;
      sameIp = true;
      if (SameBinding(row, file, model)) {
        onSwitch = true;
        break;
      }
      changes.toWrite.push_back(Copied(file));
      changes.toRemove.push_back(Copied(row));
    }
    if (!onSwitch && !sameIp)
      changes.toWrite.push_back(Copied(file));
  }
  for (const BindingEntry& row : switchRows) {
    if (std::none_of(fileRows.begin(), fileRows.end(),
                     [&](const BindingEntry& file) { return file.ip == row.ip; })) {
      changes.toRemove.push_back(Copied(row));
    }
  }
  return changes;
}

std::optional<framework::SetRequest> DestroyRequest(const BindingEntry& row,
                                                    const BindingModel& model) {
  const std::optional<std::string> index = Ipv4Index(row.ip);
  if (!index || model.rowStateColumn.empty())
    return std::nullopt;
  return framework::SetRequest{
      framework::IntegerBinding(Joined(model.rowStateColumn, *index), kDestroy)};
}

std::optional<framework::SetRequest> PortRequest(const PortTessmarSetting& port,
                                                 const PortBindingModel& portModel) {
  const std::optional<int> number = platform::DigitsValue(port.port);
  if (!number)
    return std::nullopt;
  const std::string index = std::to_string(*number);
  framework::SetRequest request = {
      framework::IntegerBinding(Joined(portModel.stateColumn, index), PortStateValue(port.state))};
  // A model without a zero-IP column gets its state alone.
  if (!portModel.zeroIpColumn.empty()) {
    const int enabled = platform::DecimalPrefixValue(portModel.zeroIpEnabledValue);
    request.push_back(framework::IntegerBinding(Joined(portModel.zeroIpColumn, index),
                                                Switched(port.zeroIp, enabled)));
  }
  return request;
}

framework::SetRequest GlobalRequest(const GlobalBoxes& boxes, const BindingModel& model) {
  framework::SetRequest request = {
      framework::IntegerBinding(std::string(model.firstGlobal), Switched(boxes.trapLog, 2))};
  request.push_back(
      model.second == SecondGlobal::kDhcpSnoop
          ? framework::IntegerBinding(std::string(model.secondGlobal), Switched(boxes.dhcpSnoop, 1))
          : framework::IntegerBinding(std::string(model.secondGlobal), Switched(boxes.aclMode, 2)));
  if (!model.thirdGlobal.empty()) {
    request.push_back(
        framework::IntegerBinding(std::string(model.thirdGlobal), Switched(boxes.dhcpSnoop, 1)));
  }
  return request;
}

std::string SaveValue(const std::string& saveText, const BindingModel& model) {
  if (saveText == "CFG-ID1" || saveText == "CFG")
    return "2";
  if (saveText == "CFG-ID2" || saveText == "Save")
    return "3";
  if (saveText == "Log")
    return std::string(model.logSaveValue);
  if (saveText == "All")
    return "5";
  return "1";
}

std::vector<std::string> GlobalOids(const BindingModel& model) {
  std::vector<std::string> oids = {std::string(model.firstGlobal), std::string(model.secondGlobal)};
  if (!model.thirdGlobal.empty())
    oids.emplace_back(model.thirdGlobal);
  return oids;
}

GlobalBoxes GlobalBoxesOf(const framework::WalkRow& values, const BindingModel& model) {
  auto shown = [](bool enabled) { return std::string(enabled ? kEnabled : kDisabled); };
  GlobalBoxes boxes{
      .trapLog = shown(framework::ValueAt(values, 0) == "2"), .aclMode = {}, .dhcpSnoop = {}};
  const std::string& second = framework::ValueAt(values, 1);
  if (model.second == SecondGlobal::kDhcpSnoop)
    boxes.dhcpSnoop = shown(second == "1");
  else
    boxes.aclMode = shown(second == "2");
  if (!model.thirdGlobal.empty())
    boxes.dhcpSnoop = shown(framework::ValueAt(values, 2) == "1");
  return boxes;
}

}  // namespace tessmar
