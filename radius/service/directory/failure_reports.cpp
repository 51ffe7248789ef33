/*
 * Remembers, per topic, the failure texts already passed on and drops repeats until Succeeded
 * empties that topic's list.
 */
#include "radius/service/directory/failure_reports.h"

#include <algorithm>

namespace halvex {

void FailureReports::Failed(FailureTopic topic, const std::string& line) {
  std::vector<std::string>& said = said_.at(static_cast<std::size_t>(topic));
  if (std::find(said.begin(), said.end(), line) != said.end())
    return;
  // The list is emptied once it holds 16 texts, so the seventeenth distinct text restarts the
  // episode.
  if (said.size() == kMostCausesPerTopic)
    said.clear();
  said.push_back(line);
  if (report_)
    report_(line);
}

void FailureReports::Succeeded(FailureTopic topic) {
  said_.at(static_cast<std::size_t>(topic)).clear();
}

}  // namespace halvex
