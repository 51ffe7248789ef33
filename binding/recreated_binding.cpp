#include "binding/recreated_binding.h"

#include <memory>
#include <string>

#include "binding/binding_table_read.h"
#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "platform/snmp/access_options.h"
#include "platform/snmp/snmp.h"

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

// The mode the person left the binding with: the row written's, or, where
// it names none, the one the switch's row showed (empty when not read).
const std::string& ModeLeft(const BindingEntry& held, const BindingEntry& written) {
  return IsModeText(written.mode) ? written.mode : held.mode;
}

std::string Cell(std::string_view column, const std::string& index) {
  return std::string(column) + "." + index;
}

// What a GET of `oids` (INTEGERs) brought back: their values as decimal
// text, or why not.
struct AskedValues {
  BindingNow::Known known = BindingNow::Known::kNoAnswer;
  std::vector<std::string> values;
};

AskedValues AskIntegers(const ChosenSwitch& target, const std::vector<std::string>& oids) {
  CSnmpV1 session;
  (void)session.setType(SNMP_TYPE_GET);
  session.setCommunity(target.readCommunity);
  for (const std::string& oid : oids) {
    if (session.addValue(oid, SNMP_VALUE_COLUMN, std::string_view()) != 0)
      return {.known = BindingNow::Known::kNoAnswer, .values = {}};
  }
  std::unique_ptr<CSnmp> response;
  (void)session.send(target.ip, response, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  if (!response)
    return {.known = BindingNow::Known::kNoAnswer, .values = {}};
  AskedValues asked{.known = BindingNow::Known::kUnclear, .values = {}};
  int status = 0;
  int index = 0;
  if (response->getErrorStatus(status, index) != 0 || status != 0)
    return asked;
  // The answer names the asked objects in order (the library checks it);
  // a value of another kind says nothing of the binding.
  const std::vector<platform::snmp::VarBind>& bindings = response->bindings();
  for (std::size_t at = 0; at < bindings.size(); ++at) {
    std::string value;
    if (bindings[at].value.kind != platform::snmp::ValueKind::kInteger ||
        response->getValue(static_cast<int>(at), value) != 0)
      return asked;
    asked.values.push_back(std::move(value));
  }
  asked.known = BindingNow::Known::kRead;
  return asked;
}

}  // namespace

GiveBack GiveBackFor(const BindingEntry& held, const BindingEntry& written,
                     const BindingModel& model) {
  GiveBack giveBack;
  const std::optional<std::string> index = Ipv4Index(written.ip);
  if (!index)
    return giveBack;
  const bool statusKnown = IsStatusText(held.status);
  const std::string& mode = ModeLeft(held, written);
  if (HasOwnStatusColumn(model) && statusKnown) {
    giveBack.requests.push_back({framework::IntegerBinding(Cell(model.statusColumn, *index),
                                                           std::string(StatusValue(held.status)))});
  }
  if (GivesBackMode(model) && IsModeText(mode)) {
    giveBack.requests.push_back(
        {framework::IntegerBinding(Cell(model.modeColumn, *index), std::string(ModeValue(mode)))});
  }
  giveBack.complete =
      HasOwnStatusColumn(model) && statusKnown && !model.modeColumn.empty() && IsModeText(mode);
  return giveBack;
}

std::optional<BindingNow> WhatItNowIs(const ChosenSwitch& target, const BindingModel& model,
                                      const BindingEntry& held, const BindingEntry& written) {
  const std::optional<std::string> index = Ipv4Index(written.ip);
  std::vector<std::string> oids;
  if (index && !model.statusColumn.empty())
    oids.push_back(Cell(model.statusColumn, *index));
  if (index && !model.modeColumn.empty())
    oids.push_back(Cell(model.modeColumn, *index));
  BindingNow now{
      .ip = written.ip, .status = {}, .mode = {}, .known = BindingNow::Known::kNoColumns};
  if (oids.empty())
    return now;
  const AskedValues asked = AskIntegers(target, oids);
  now.known = asked.known;
  if (asked.known != BindingNow::Known::kRead)
    return now;
  // The cells as the binding table's reader takes them: IP, MAC and ports
  // not asked, then the status and the mode.
  BindingCells cells(kFirstKeptCell);
  cells.insert(cells.end(), asked.values.begin(), asked.values.end());
  const BindingEntry read = BindingEntryOf(cells, model);
  now.status = read.status;
  now.mode = read.mode;
  // A value the switch's row did not show is not known to be kept.
  const bool statusKept =
      model.statusColumn.empty() || (IsStatusText(held.status) && now.status == held.status);
  const std::string& mode = ModeLeft(held, written);
  const bool modeKept = model.modeColumn.empty() || (IsModeText(mode) && now.mode == mode);
  if (statusKept && modeKept)
    return std::nullopt;
  return now;
}

}  // namespace tessmar
