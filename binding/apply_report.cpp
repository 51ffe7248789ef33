#include "binding/apply_report.h"

#include <vector>

namespace tessmar {
namespace {

// What of a step comes after the request at `at`, once Apply stopped at
// `stop`: all of it for a later step, none for an earlier one.
std::size_t LeftOf(ApplyStep step, std::size_t count, const ApplyStop& stop) {
  if (step < stop.step)
    return 0;
  if (step > stop.step)
    return count;
  return count - stop.at - 1;
}

}  // namespace

std::string ApplyReport(const ApplyPlan& plan, const ApplyStop* stop,
                        const std::function<std::string(UINT)>& text) {
  if (!stop)
    return text(kAppliedMessage);
  std::string report = text(kApplyStoppedMessage);
  switch (stop->step) {
    case ApplyStep::kRemove:
      report += text(kRemovalItem) + stop->item;
      break;
    case ApplyStep::kCreate:
      report += text(kEntryItem) + stop->item;
      break;
    case ApplyStep::kPorts:
      report += text(kPortItem) + stop->item;
      break;
    case ApplyStep::kGlobals:
      report += text(kGlobalsItem);
      break;
    case ApplyStep::kSave:
      report += text(kSaveItem);
      break;
  }
  report += ".";
  std::vector<std::string> left;
  const auto count = [&](ApplyStep step, std::size_t planned, UINT what) {
    if (const std::size_t n = LeftOf(step, planned, *stop))
      left.push_back(std::to_string(n) + text(what));
  };
  count(ApplyStep::kRemove, plan.removals, kRemovalsCount);
  count(ApplyStep::kCreate, plan.entries, kEntriesCount);
  count(ApplyStep::kPorts, plan.ports, kPortsCount);
  if (LeftOf(ApplyStep::kGlobals, plan.globals ? 1 : 0, *stop))
    left.push_back(text(kGlobalsItem));
  if (stop->step < ApplyStep::kSave)
    left.push_back(text(kSaveItem));
  if (left.empty())
    return report;
  report += text(kNotWrittenMessage);
  for (std::size_t i = 0; i < left.size(); ++i)
    report += (i ? ", " : "") + left[i];
  return report + ".";
}

}  // namespace tessmar
