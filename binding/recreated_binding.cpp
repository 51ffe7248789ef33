#include "binding/recreated_binding.h"

#include <string>

#include "binding/binding_table_read.h"
#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "framework/switch_access/table_readers.h"

namespace tessmar {
namespace {

// The binding table's cells before the status and the mode: IP, MAC, ports.
constexpr std::size_t kFirstKeptCell = 3;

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
  if (HasOwnStatusColumn(model) && IsStatusText(held.status)) {
    requests.push_back({framework::IntegerBinding(Cell(model.statusColumn, *index),
                                                  std::string(StatusValue(held.status)))});
  }
  if (GivesBackMode(model) && IsModeText(written.mode)) {
    requests.push_back({framework::IntegerBinding(Cell(model.modeColumn, *index),
                                                  std::string(ModeValue(written.mode)))});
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
  // The cells as the binding table's reader takes them: IP, MAC and ports
  // not asked, then the status and the mode.
  BindingCells cells(kFirstKeptCell);
  for (std::size_t at = 0; at < oids.size(); ++at) {
    cells.push_back(values->IsRead(at) ? std::optional(framework::ValueAt(*values, at))
                                       : std::nullopt);
  }
  const BindingEntry read = BindingEntryOf(cells, model);
  const BindingNow now{.ip = written.ip, .status = read.status, .mode = read.mode, .known = true};
  const bool statusKept = held.status.empty() || now.status == held.status;
  const bool modeKept = written.mode.empty() || now.mode == written.mode;
  if (statusKept && modeKept)
    return std::nullopt;
  return now;
}

}  // namespace tessmar
