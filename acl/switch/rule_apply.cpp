#include "acl/switch/rule_apply.h"

#include "acl/switch/rule_use.h"
#include "acl/switch/unwritten_rows.h"

namespace corvane {
namespace {

int RowsOf(const PendingRuleLists& lists, RuleTable table) {
  return static_cast<int>(lists[static_cast<std::size_t>(table)].size());
}

// Rows of all the lists one switch takes, for the bar.
int TotalRows(AclMode mode, std::span<const RuleWriterId> writers, const PendingRuleLists& lists) {
  int total = 0;
  if (mode == AclMode::kCpu) {
    for (const RuleTable table : kRuleTables)
      total += RowsOf(lists, table);
    return total;
  }
  for (const RuleWriterId writer : writers)
    total += RowsOf(lists, ListOf(writer));
  return total;
}

std::string_view StatusOf(AclMode mode, framework::SaveOutcome outcome) {
  switch (outcome) {
    case framework::SaveOutcome::kSaved:
      return kStatusSucceed;
    case framework::SaveOutcome::kRefused:
      return kStatusFail;
    case framework::SaveOutcome::kNoAnswer:
      return mode == AclMode::kCpu ? kStatusNoSaveAnswer : kStatusFail;
  }
  return kStatusFail;
}

// Field `column` of `row`: the profile ID (0) or the access ID (1).
std::string_view IdOf(const RuleRow& row, std::size_t column) {
  return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// Sends `request`, the rule `row` of `ruleWriter`, to the writer's switch
// if that switch holds its profile and lacks it; tells the report of a rule
// withheld.
void DeliverRule(framework::SwitchWriter& writer, const ApplyTarget& device, std::size_t place,
                 AclMode mode, std::string_view model, RuleWriterId ruleWriter, const RuleRow& row,
                 const RuleOidTable& oids, const framework::SetRequest& request,
                 const ApplyReport& report) {
  const std::optional<RuleUseQuestion> question =
      RuleUseQuestionOf(mode, model, ruleWriter, row, oids);
  // A rule whose rows the switch cannot be asked about is not sent.
  if (!question) {
    (void)writer.CountFailed(framework::SetOutcome::kNotSent);
    return;
  }
  RuleWithheld why = RuleWithheld::kUnclear;
  switch (AskRuleUse(device.ip, device.readCommunity, *question)) {
    case RuleUse::kFree:
      (void)writer.Send(request);
      return;
    case RuleUse::kNoAnswer:
      (void)writer.CountFailed(framework::SetOutcome::kNoAnswer);
      return;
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
  (void)writer.CountFailed(framework::SetOutcome::kNotSent);
  if (report.onRuleWithheld)
    report.onRuleWithheld(place, ListOf(ruleWriter), IdOf(row, 0), IdOf(row, 1), why);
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
  const bool known = !writers.empty() && save && ids && LoadRuleOids(mode, model, oids);
  SwitchStatuses statuses(report);
  if (!known) {
    statuses.AddEach(devices.size(), kStatusFail);
    return statuses.Take();
  }

  const RuleWriterContext context{.model = model, .ids = *ids};
  const int total = TotalRows(mode, writers, lists);
  const bool unwritten =
      HoldsUnwrittenRows(writers, lists, [](RuleWriterId w) { return ListOf(w); });
  const int deviceCount = static_cast<int>(devices.size());
  int cpuRowsDone = 0;  // never reset: the bar of a CPU apply runs over every switch
  for (int deviceNo = 1; deviceNo <= deviceCount; ++deviceNo) {
    const ApplyTarget& device = devices[static_cast<std::size_t>(deviceNo - 1)];
    framework::SwitchWriter writer(device.ip, device.writeCommunity);
    for (const RuleWriterId ruleWriter : writers) {
      const RuleTable list = ListOf(ruleWriter);
      const std::vector<RuleRow>& rows = lists[static_cast<std::size_t>(list)];
      const int rowsDone = mode == AclMode::kCpu ? cpuRowsDone : 0;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (report.onProgress)
          report.onProgress((rowsDone + static_cast<int>(r) + 1) * deviceNo * 100 / total /
                            deviceCount);
        const auto request = build ? build(ruleWriter, rows[r], oids, context)
                                   : BuildRuleRequest(ruleWriter, rows[r], oids, context);
        // A row that cannot be addressed is not sent and fails the switch.
        if (!request) {
          (void)writer.Send(framework::SetRequest{});
          continue;
        }
        DeliverRule(writer, device, static_cast<std::size_t>(deviceNo - 1), mode, model, ruleWriter,
                    rows[r], oids, *request, report);
      }
      if (mode == AclMode::kCpu && list != RuleTable::kPacket)
        cpuRowsDone += static_cast<int>(rows.size());
    }
    if (writer.Failed() || unwritten) {
      statuses.Add(kStatusFail);
      continue;
    }
    statuses.Add(StatusOf(mode, framework::RequestConfigurationSave(
                                    device.ip, device.writeCommunity, std::string(save->oid),
                                    std::string(save->value))));
  }
  return statuses.Take();
}

}  // namespace corvane
