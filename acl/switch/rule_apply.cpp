/*
 * Runs the rule apply: ApplyRules looks up the model's rule writers, save request, ID ranges and
 * OIDs, then hands ApplyToSwitches a plan whose callbacks build each row's request and ask the
 * switch about the row before it goes. The plan names writers and rows by position: writer w is
 * writers[w], and its rows are the pending list that ListOf gives for it. The row counts, the bar
 * total and the row lookups therefore all read the same lists. The plan's lambdas capture the
 * locals oids, context and lists by reference, so the plan is only valid while ApplyRules runs.
 */
#include "acl/switch/rule_apply.h"

#include "acl/switch/apply_engine.h"
#include "acl/switch/rows_without_writer.h"
#include "acl/switch/rule_use.h"

namespace corvane {
namespace {

// A table's list is the element at the table's enum value, the same indexing HoldsUnwrittenRows
// relies on when it compares ListOf results with list positions.
const std::vector<RuleRow>& RowsOf(const PendingRuleLists& lists, RuleTable table) {
  return lists[static_cast<std::size_t>(table)];
}

// Rows of all the lists one switch takes, for the bar.
int TotalRows(AclMode mode, std::span<const RuleWriterId> writers, const PendingRuleLists& lists) {
  int total = 0;
  // In CPU mode the total counts every list in kRuleTables, including lists no writer takes, to
  // match a bar that keeps running across writers.
  if (mode == AclMode::kCpu) {
    for (const RuleTable table : kRuleTables)
      total += static_cast<int>(RowsOf(lists, table).size());
    return total;
  }
  // In access mode a list is counted once for each writer that writes it: two writers of a 5-row
  // list add 10.
  for (const RuleWriterId writer : writers)
    total += static_cast<int>(RowsOf(lists, ListOf(writer)).size());
  return total;
}

// The writers as the loop runs them: the CPU bar runs on over every list
// but the packet content rules.
std::vector<PlannedWriter> Planned(AclMode mode, std::span<const RuleWriterId> writers,
                                   const PendingRuleLists& lists) {
  std::vector<PlannedWriter> planned;
  for (const RuleWriterId writer : writers) {
    const RuleTable list = ListOf(writer);
    // barRunsOn tells the loop not to reset the CPU bar's row count for this writer; it is false
    // for packet rules, whose rows the CPU total leaves out.
    planned.push_back({.rows = RowsOf(lists, list).size(),
                       .barRunsOn = mode == AclMode::kCpu && list != RuleTable::kPacket});
  }
  return planned;
}

// Whether switch `device` may take the rule `row` of `writer`: it must hold
// the rule's profile and lack the rule. Tells the report of a rule withheld.
RowAnswer AskRule(const ApplyTarget& device, std::size_t place, AclMode mode,
                  std::string_view model, RuleWriterId writer, const RuleRow& row,
                  const RuleOidTable& oids, const ApplyReport& report) {
  const std::optional<RuleUseQuestion> question = RuleUseQuestionOf(mode, model, writer, row, oids);
  // A rule whose rows the switch cannot be asked about is not sent.
  if (!question)
    return RowAnswer::kWithheld;
  // Starts as kUnclear, so an answer outside the cases below is still reported as unclear.
  RuleWithheld why = RuleWithheld::kUnclear;
  // kFree and kNoAnswer return at once, so only the three withheld answers reach the report.
  switch (AskRuleUse(device.ip, device.readCommunity, *question)) {
    case RuleUse::kFree:
      return RowAnswer::kMayTake;
    case RuleUse::kNoAnswer:
      return RowAnswer::kNoAnswer;
    case RuleUse::kRuleHeld:
      why = RuleWithheld::kRuleHeld;
      break;
    case RuleUse::kNoProfile:
      why = RuleWithheld::kNoProfile;
      break;
    case RuleUse::kUnclear:
      why = RuleWithheld::kUnclear;
      break;
  }
  // The report gets the switch's place, the rule's list and the row's first two fields, and only
  // when a handler is set.
  if (report.onRuleWithheld)
    report.onRuleWithheld(place, ListOf(writer), FieldOf(row, 0), FieldOf(row, 1), why);
  return RowAnswer::kWithheld;
}

}  // namespace

std::vector<std::string> ApplyRules(AclMode mode, std::string_view model,
                                    const PendingRuleLists& lists,
                                    std::span<const ApplyTarget> devices, const ApplyReport& report,
                                    const RuleRequestBuilder& build) {
  const std::span<const RuleWriterId> writers = RuleWritersOf(mode, model);
  RuleOidTable oids;
  const auto save = RuleSaveConfigurationOf(model);
  const auto ids = RuleIdRangesOf(mode, model);
  // If any lookup fails, every switch fails before anything is sent, whether the model is unknown
  // or lacks a save request, ID ranges or OIDs.
  if (writers.empty() || !save || !ids || !LoadRuleOids(mode, model, oids))
    return FailEverySwitch(devices.size(), report);

  const RuleWriterContext context{.model = model, .ids = *ids};
  // Resolves a (writer, row) pair through the writer's list, the same way Planned counted that
  // list's rows.
  const auto rowAt = [&](std::size_t writer, std::size_t row) -> const RuleRow& {
    return RowsOf(lists, ListOf(writers[writer]))[row];
  };
  const ApplyPlan plan{
      .writers = Planned(mode, writers, lists),
      .request =
          [&](std::size_t writer, std::size_t row) {
            // A set build replaces only the request; the ask callback below still builds its
            // question from the real OID table.
            return build ? build(writers[writer], rowAt(writer, row), oids, context)
                         : BuildRuleRequest(writers[writer], rowAt(writer, row), oids, context);
          },
      .ask =
          [&](const ApplyTarget& device, std::size_t place, std::size_t writer, std::size_t row) {
            return AskRule(device, place, mode, model, writers[writer], rowAt(writer, row), oids,
                           report);
          },
      .barTotal = TotalRows(mode, writers, lists),
      .unwrittenRows = HoldsUnwrittenRows(writers, lists, [](RuleWriterId w) { return ListOf(w); }),
      .save = *save,
      .savedStatus = kStatusSucceed,
      .unansweredSaveStatus = mode == AclMode::kCpu ? kStatusNoSaveAnswer : kStatusFail,
  };
  return ApplyToSwitches(plan, devices, report);
}

}  // namespace corvane
