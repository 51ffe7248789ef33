#include "binding/recreated_binding.h"

#include <string>

#include "binding/ip_text.h"
#include "framework/switch_access/table_readers.h"

namespace tessmar {
namespace {

constexpr const char* kInactive = "InActive";
constexpr const char* kActive = "Active";
constexpr const char* kArp = "ARP";
constexpr const char* kAcl = "ACL";
// The values of the status and mode columns.
constexpr const char* kFirstValue = "1";
constexpr const char* kSecondValue = "2";

bool HasOwnStatusColumn(const BindingModel& model) {
  return !model.statusColumn.empty() && model.statusColumn != model.rowStateColumn;
}

// The mode is given back where the create does not name it.
bool GivesBackMode(const BindingModel& model) {
  return !model.modeColumn.empty() && !model.WritesMode();
}

std::string Cell(std::string_view column, const std::string& index) {
  return std::string(column) + "." + index;
}

}  // namespace

std::vector<framework::SetRequest> GiveBackRequests(const BindingEntry& held,
                                                    const BindingEntry& written,
                                                    const BindingModel& model) {
  std::vector<framework::SetRequest> requests;
  const std::optional<std::string> index = Ipv4Index(written.ip);
  if (!index)
    return requests;
  if (HasOwnStatusColumn(model) && (held.status == kInactive || held.status == kActive)) {
    requests.push_back({framework::IntegerBinding(
        Cell(model.statusColumn, *index), held.status == kInactive ? kFirstValue : kSecondValue)});
  }
  if (GivesBackMode(model) && (written.mode == kArp || written.mode == kAcl)) {
    requests.push_back({framework::IntegerBinding(
        Cell(model.modeColumn, *index), written.mode == kArp ? kFirstValue : kSecondValue)});
  }
  return requests;
}

bool GivesBackEverything(const BindingModel& model) {
  return HasOwnStatusColumn(model) && !model.modeColumn.empty();
}

std::optional<BindingNow> WhatItNowIs(const ChosenSwitch& target, const BindingModel& model,
                                      const BindingEntry& held, const BindingEntry& written) {
  const std::optional<std::string> index = Ipv4Index(written.ip);
  std::vector<std::string> oids;
  if (index && !model.statusColumn.empty())
    oids.push_back(Cell(model.statusColumn, *index));
  if (index && !model.modeColumn.empty())
    oids.push_back(Cell(model.modeColumn, *index));
  const BindingNow unknown{.ip = written.ip, .status = {}, .mode = {}, .known = false};
  if (oids.empty())
    return unknown;
  const std::vector<platform::snmp::ValueKind> kinds(oids.size(),
                                                     platform::snmp::ValueKind::kInteger);
  const std::optional<framework::WalkRow> values =
      framework::ReadScalars({target.ip, target.readCommunity, oids}, kinds);
  if (!values)
    return unknown;
  BindingNow now{.ip = written.ip, .status = {}, .mode = {}, .known = true};
  std::size_t at = 0;
  if (!model.statusColumn.empty())
    now.status = framework::ValueAt(*values, at++) == kFirstValue ? kInactive : kActive;
  if (!model.modeColumn.empty())
    now.mode = framework::ValueAt(*values, at) == kFirstValue ? kArp : kAcl;
  const bool statusKept = held.status.empty() || now.status == held.status;
  const bool modeKept = written.mode.empty() || now.mode == written.mode;
  if (statusKept && modeKept)
    return std::nullopt;
  return now;
}

}  // namespace tessmar
