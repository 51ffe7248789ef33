// When the binding table page surveys the switch again as it is shown.
#pragma once

#include <string>

namespace tessmar {

struct RescanFacts {
  int surveyMode = 0;          // SurveyMode now
  int lastSurveyMode = 0;      // the mode recorded when the page was last left (0 at first)
  std::string range;           // the sheet's From IP followed directly by its To IP
  std::string lastRange;       // the page's range recorded when it was last left by Back
  bool anotherSwitch = false;  // shown for another switch than the one its list was read from
  // Apply to Switch wrote the switch (CTessmarWIZARD::m_bApplied) and no
  // survey has read it back since.
  bool applied = false;
};

// True when any holds: the mode differs from the last one recorded; Scan
// Mode with a range other than the one recorded on the last Back; the page
// is shown for another switch than the one its list was read from; Apply to
// Switch ran and nothing read the switch back since. The first activation
// always rescans, since no mode was recorded.
[[nodiscard]] bool MustRescan(const RescanFacts& facts);

}  // namespace tessmar
