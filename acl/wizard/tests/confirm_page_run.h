// What the tests of both confirmation pages share: one "Apply to Switch" in
// a run of the wizard on one switch of the test map (the in-memory agent
// loaded with its model's tables), from staged files, with chosen SETs left
// unanswered; then what the switch received and holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/page_index.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {

struct ApplyCase {
  const char* name;
  SwitchOfModel sw;
  LONG submap;
  int row;  // of the device page's list
  int mode;
  std::vector<std::pair<StagingKind, std::vector<StagingRow>>> staged;
  std::vector<std::string> unanswered;   // objects whose SETs get no answer
  std::string status;                    // shown in the device status list
  std::vector<std::string> sets;         // the OIDs the switch received, in order
  std::vector<std::string> heldAfter;    // objects the switch holds afterwards
  std::vector<std::string> absentAfter;  // objects it must not
};

// The parts, one after the other.
[[nodiscard]] std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts);

class ConfirmPageRun : public AclWizardTest {
 protected:
  // Chooses the switch and the mode, stages the case's files (the staging
  // files emptied first), opens confirmation page `page` and applies.
  void ExpectApply(const ApplyCase& c, AclPage page);
};

}  // namespace corvane::tests
