#include "acl/switch/apply_engine.h"

namespace corvane {
namespace {

// Builds row `row` of writer `w`, asks the writer's switch about it and
// sends it there if the switch may take it; a row that cannot be
// addressed counts as withheld. Gives what the switch answered.
RowAnswer DeliverRow(const ApplyPlan& plan, framework::SwitchWriter& writer,
                     const ApplyTarget& device, std::size_t place, std::size_t w, std::size_t row) {
  const std::optional<framework::SetRequest> request = plan.request(w, row);
  const RowAnswer answer = request ? plan.ask(device, place, w, row) : RowAnswer::kWithheld;
  switch (answer) {
    case RowAnswer::kMayTake:
      (void)writer.Send(*request);
      break;
    case RowAnswer::kWithheld:
      (void)writer.CountFailed(framework::SetOutcome::kNotSent);
      break;
    case RowAnswer::kNoAnswer:
      (void)writer.CountFailed(framework::SetOutcome::kNoAnswer);
      break;
  }
  return answer;
}

std::string_view StatusOfSave(const ApplyPlan& plan, framework::SaveOutcome outcome) {
  switch (outcome) {
    case framework::SaveOutcome::kSaved:
      return plan.savedStatus;
    case framework::SaveOutcome::kRefused:
      return kStatusFail;
    case framework::SaveOutcome::kNoAnswer:
      return plan.unansweredSaveStatus;
  }
  return kStatusFail;
}

}  // namespace

std::vector<std::string> ApplyToSwitches(const ApplyPlan& plan,
                                         std::span<const ApplyTarget> devices,
                                         const ApplyReport& report) {
  SwitchStatuses statuses(report);
  const int deviceCount = static_cast<int>(devices.size());
  int rowsDone = 0;  // never reset: only writers that run the bar on add to it
  for (int deviceNo = 1; deviceNo <= deviceCount; ++deviceNo) {
    const auto place = static_cast<std::size_t>(deviceNo - 1);
    const ApplyTarget& device = devices[place];
    framework::SwitchWriter writer(device.ip, device.writeCommunity);
    bool silent = false;  // the switch left a question unanswered
    for (std::size_t w = 0; w < plan.writers.size(); ++w) {
      const PlannedWriter& planned = plan.writers[w];
      for (std::size_t row = 0; row < planned.rows; ++row) {
        if (report.onProgress) {
          report.onProgress((rowsDone + static_cast<int>(row) + 1) * deviceNo * 100 /
                            plan.barTotal / deviceCount);
        }
        if (!silent)
          silent = DeliverRow(plan, writer, device, place, w, row) == RowAnswer::kNoAnswer;
      }
      if (planned.barRunsOn)
        rowsDone += static_cast<int>(planned.rows);
    }
    if (writer.Failed() || plan.unwrittenRows) {
      statuses.Add(kStatusFail);
      continue;
    }
    statuses.Add(StatusOfSave(plan, framework::RequestConfigurationSave(
                                        device.ip, device.writeCommunity,
                                        std::string(plan.save.oid), std::string(plan.save.value))));
  }
  return statuses.Take();
}

std::vector<std::string> FailEverySwitch(std::size_t count, const ApplyReport& report) {
  SwitchStatuses statuses(report);
  statuses.AddEach(count, kStatusFail);
  return statuses.Take();
}

}  // namespace corvane
