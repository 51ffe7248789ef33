/*
 * Keeps each switch's status text in order and passes it, with that switch's place, to
 * onSwitchDone at once.
 */
#include "acl/switch/apply_report.h"

namespace corvane {

void SwitchStatuses::Add(std::string_view status) {
  statuses_.emplace_back(status);
  // The place is the index just appended: the first switch added is 0.
  if (report_.onSwitchDone)
    report_.onSwitchDone(statuses_.size() - 1, status);
}

void SwitchStatuses::AddEach(std::size_t count, std::string_view status) {
  for (std::size_t d = 0; d < count; ++d)
    Add(status);
}

}  // namespace corvane
