/*
 * Decides from recorded facts whether the binding table page surveys the switch again.
 */
#include "binding/rescan_rule.h"

#include "binding/shared_state.h"

namespace tessmar {

bool MustRescan(const RescanFacts& facts) {
  return facts.surveyMode != facts.lastSurveyMode ||
         (facts.surveyMode == kScanMode && facts.range != facts.lastRange) || facts.anotherSwitch ||
         facts.applied;
}

}  // namespace tessmar
