#include "binding/recreated_binding.h"

#include <string>
#include <vector>

#include "binding/binding_table_read.h"
#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "framework/switch_access/switch_io.h"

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

// What the switch answered of `oids` (INTEGERs), asked in one GET: their
// values as decimal text, or why they are not known.
struct AskedValues {
  BindingNow::Known known = BindingNow::Known::kNoAnswer;
  std::vector<std::string> values;
};

AskedValues AskIntegers(const ChosenSwitch& target, const std::vector<std::string>& oids) {
  const std::vector<platform::snmp::ValueKind> kinds(oids.size(),
                                                     platform::snmp::ValueKind::kInteger);
  const framework::GetAnswer answer =
      framework::GetValues(target.ip, target.readCommunity, oids, kinds);
  switch (answer.state) {
    case framework::GetAnswer::State::kNoAnswer:
    case framework::GetAnswer::State::kNotSent:
      return {.known = BindingNow::Known::kNoAnswer, .values = {}};
    case framework::GetAnswer::State::kError:
      return {.known = BindingNow::Known::kUnclear, .values = {}};
    case framework::GetAnswer::State::kValues:
      break;
  }
  // A value of another kind says nothing of the binding.
  for (std::size_t at = 0; at < answer.values.size(); ++at) {
    if (!answer.values.IsRead(at))
      return {.known = BindingNow::Known::kUnclear, .values = {}};
  }
  return {.known = BindingNow::Known::kRead, .values = answer.values};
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
    giveBack.status = {framework::IntegerBinding(Cell(model.statusColumn, *index),
                                                 std::string(StatusValue(held.status)))};
  }
  if (GivesBackMode(model) && IsModeText(mode)) {
    giveBack.mode = {
        framework::IntegerBinding(Cell(model.modeColumn, *index), std::string(ModeValue(mode)))};
  }
  giveBack.complete =
      HasOwnStatusColumn(model) && statusKnown && !model.modeColumn.empty() && IsModeText(mode);
  return giveBack;
}

std::optional<BindingNow> WhatItNowIs(const ChosenSwitch& target, const BindingModel& model,
                                      const BindingEntry& held, const BindingEntry& written,
                                      const GivenBackValues& unanswered) {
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
  // An unanswered SET of a value the switch did not show may still arrive.
  now.mayStillReach = {.status = unanswered.status && !statusKept,
                       .mode = unanswered.mode && !modeKept};
  return now;
}

}  // namespace tessmar
