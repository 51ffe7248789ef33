#include "binding/apply_requests.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "binding/binding_writer.h"
#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "framework/conversions/port_list_check.h"
#include "framework/switch_access/table_readers.h"
#include "platform/base/decimal_text.h"

namespace tessmar {
namespace {

constexpr const char* kEnabled = "Enabled";
constexpr const char* kDisabled = "Disabled";
constexpr const char* kDestroy = "6";

BindingEntry Copied(const BindingEntry& row) {
  return {row.ip, row.mac, row.port, {}, row.mode};
}

// Ports compare as the ports they name ("1-3" as "3,1,2"); texts that are no
// port list, as texts.
bool SamePorts(const std::string& a, const std::string& b) {
  if (a == b)
    return true;
  const std::optional<std::set<int>> left = PortSet(a);
  const std::optional<std::set<int>> right = PortSet(b);
  return left && right && *left == *right;
}

// MACs compare as their 6 bytes (case and separators aside); texts that
// name none, as texts.
bool SameMac(const std::string& a, const std::string& b) {
  if (a == b)
    return true;
  const std::optional<std::string> left = MacBytes(a);
  const std::optional<std::string> right = MacBytes(b);
  return left && right && *left == *right;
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

namespace {

bool HasValidPorts(const BindingEntry& row, const BindingModel& model) {
  return !row.port.empty() && framework::IsValidPortList(row.port, model.BitmapPorts());
}

bool IsWritableButForMode(const BindingEntry& row, const BindingModel& model) {
  return Ipv4Index(row.ip) && MacToSend(row.mac) && HasValidPorts(row, model);
}

bool HasWritableMode(const BindingEntry& row, const BindingModel& model) {
  return !model.WritesMode() || IsModeText(row.mode);
}

// The binding the switch holds, as the file's row has it apart from its
// mode: the same MAC and the same ports (a cell the binding table page could
// not read, empty in the file, is the switch's own).
bool SameBinding(const BindingEntry& held, const BindingEntry& file) {
  return (file.mac.empty() || SameMac(held.mac, file.mac)) &&
         (file.port.empty() || SamePorts(held.port, file.port));
}

// The file's row leaves the switch's mode as it is: the model has no mode
// column, the row names no mode (its mode is the switch's), or the same.
bool SameMode(const BindingEntry& held, const BindingEntry& file, const BindingModel& model) {
  return model.modeColumn.empty() || !IsModeText(file.mode) || held.mode == file.mode;
}

// The switch's row as the person sees it in the file's: the same binding
// and the same mode.
bool ShownAlike(const BindingEntry& held, const BindingEntry& file, const BindingModel& model) {
  return SameBinding(held, file) && SameMode(held, file, model);
}

// The file's row differs from the switch's in its MAC alone, and the
// switch's MAC could not be read: whether the binding changed is not known.
bool MacChangeUndecided(const BindingEntry& held, const BindingEntry& file,
                        const BindingModel& model) {
  return !MacBytes(held.mac) && !file.mac.empty() &&
         (file.port.empty() || SamePorts(held.port, file.port)) && SameMode(held, file, model);
}

// Why the file row cannot be written as it stands; nothing when it can (but
// for a missing mode).
std::optional<UnwrittenReason> UnwritableReason(const BindingEntry& row,
                                                const BindingModel& model) {
  if (model.writeSet == WriteSet::kNone)
    return UnwrittenReason::kNoWriteSet;
  if (row.mac.empty())
    return UnwrittenReason::kMacNotRead;
  if (!MacToSend(row.mac))
    return UnwrittenReason::kMacNotValid;
  if (row.port.empty())
    return UnwrittenReason::kPortsNotRead;
  if (!HasValidPorts(row, model))
    return UnwrittenReason::kPortsNotValid;
  return std::nullopt;
}

}  // namespace

bool IsWritableRow(const BindingEntry& row, const BindingModel& model) {
  return IsWritableButForMode(row, model) && HasWritableMode(row, model);
}

BindingChanges CompareBindingTables(const std::vector<BindingEntry>& fileRows,
                                    const std::vector<BindingEntry>& switchRows,
                                    const BindingModel& model) {
  BindingChanges changes;
  // The switch's row of each IP (the table's index: one a row).
  std::unordered_map<std::string, const BindingEntry*> switchRowOf;
  for (const BindingEntry& row : switchRows)
    switchRowOf.try_emplace(row.ip, &row);
  std::unordered_set<std::string> fileIps;
  for (const BindingEntry& file : fileRows) {
    fileIps.insert(file.ip);
    // None of the switch's bindings, and none that could be written.
    if (!Ipv4Index(file.ip)) {
      changes.notWritten.push_back({file.ip, UnwrittenReason::kIpNotValid});
      continue;
    }
    const auto found = switchRowOf.find(file.ip);
    const BindingEntry* held = found == switchRowOf.end() ? nullptr : found->second;
    if (held && ShownAlike(*held, file, model))
      continue;
    if (const std::optional<UnwrittenReason> why = UnwritableReason(file, model)) {
      changes.notWritten.push_back({file.ip, *why});
      continue;
    }
    if (held && MacChangeUndecided(*held, file, model)) {
      changes.notWritten.push_back({file.ip, UnwrittenReason::kMacNotRead});
      continue;
    }
    if (!HasWritableMode(file, model)) {
      changes.withoutMode.push_back(Copied(file));
      continue;
    }
    if (held && !model.WritesMode() && SameBinding(*held, file)) {
      // The mode alone changed, and the model creates rows without one.
      changes.notWritten.push_back({file.ip, UnwrittenReason::kModeNotWritten});
      continue;
    }
    changes.toWrite.push_back(Copied(file));
    if (held)
      changes.toRemove.push_back(Copied(*held));
  }
  for (const BindingEntry& row : switchRows) {
    if (fileIps.contains(row.ip))
      continue;
    if (model.writeSet == WriteSet::kNone)
      changes.notWritten.push_back({row.ip, UnwrittenReason::kNoWriteSet});
    else
      changes.toRemove.push_back(Copied(row));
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
  framework::SetRequest request;
  if (!port.state.empty() && port.state != kStateOther) {
    request.push_back(framework::IntegerBinding(Joined(portModel.stateColumn, index),
                                                PortStateValue(port.state)));
  }
  // A model without a zero-IP column gets its state alone.
  if (!portModel.zeroIpColumn.empty() && !port.zeroIp.empty()) {
    const int enabled = platform::DecimalPrefixValue(portModel.zeroIpEnabledValue);
    request.push_back(framework::IntegerBinding(Joined(portModel.zeroIpColumn, index),
                                                Switched(port.zeroIp, enabled)));
  }
  if (request.empty())
    return std::nullopt;
  return request;
}

std::vector<PortWrite> PortWrites(const std::vector<PortTessmarSetting>& ports,
                                  const PortBindingModel& portModel) {
  std::vector<PortWrite> writes;
  for (const PortTessmarSetting& port : ports) {
    if (std::optional<framework::SetRequest> request = PortRequest(port, portModel))
      writes.push_back({port.port, std::move(*request)});
  }
  return writes;
}

framework::SetRequest GlobalRequest(const GlobalBoxes& boxes, const BindingModel& model) {
  framework::SetRequest request;
  // A setting is written from its box only when the box shows one.
  const auto add = [&request](std::string_view oid, const std::string& text, int enabled) {
    if (!text.empty())
      request.push_back(framework::IntegerBinding(std::string(oid), Switched(text, enabled)));
  };
  add(model.firstGlobal, boxes.trapLog, 2);
  if (model.second == SecondGlobal::kDhcpSnoop)
    add(model.secondGlobal, boxes.dhcpSnoop, 1);
  else
    add(model.secondGlobal, boxes.aclMode, 2);
  if (!model.thirdGlobal.empty())
    add(model.thirdGlobal, boxes.dhcpSnoop, 1);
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
  // Value `at` as its box shows it: "Enabled" for `enabled`, nothing when
  // the switch did not give it.
  const auto shown = [&values](std::size_t at, std::string_view enabled) {
    const std::string& value = framework::ValueAt(values, at);
    if (value.empty())
      return std::string();
    return std::string(value == enabled ? kEnabled : kDisabled);
  };
  GlobalBoxes boxes{.trapLog = shown(0, "2"), .aclMode = {}, .dhcpSnoop = {}};
  if (model.second == SecondGlobal::kDhcpSnoop)
    boxes.dhcpSnoop = shown(1, "1");
  else
    boxes.aclMode = shown(1, "2");
  if (!model.thirdGlobal.empty())
    boxes.dhcpSnoop = shown(2, "1");
  return boxes;
}

}  // namespace tessmar
