/*
 * Runs one apply case end to end. Before the wizard starts, the agent is reset and loaded with
 * only the case's switch, the transport is replaced by one that leaves the case's chosen SETs
 * unanswered, and both sets of staging files are deleted. Inside the run, the switch and mode are
 * picked, the files are staged, the confirmation page is opened directly and Apply is clicked.
 * After the run, the switch's received SET OIDs and its held and absent objects are compared with
 * the case.
 */
#include "acl/wizard/tests/confirm_page_run.h"

#include <memory>

#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/unanswered_sets.h"

namespace corvane::tests {
namespace {}  // namespace

// Appends each part in order; e.g. {{"a","b"},{"c"}} gives {"a","b","c"}, and no parts give an
// empty list.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (std::vector<std::string>& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

void ConfirmPageRun::ExpectApply(const ApplyCase& c, AclPage page) {
  SCOPED_TRACE(c.name);
  ResetAgent();
  Load({c.sw});
  transport_.reset();
  transport_.emplace(std::make_shared<UnansweredSets>(agent_, c.unanswered));
  // Both kinds are deleted so that no file staged by an earlier case reaches this apply.
  ASSERT_TRUE(DeleteProfileStagingFiles());
  ASSERT_TRUE(DeleteRuleStagingFiles());
  Run(c.submap, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, c.row));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(c.mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    // Staged in the mode chosen, as its pages stage.
    for (const auto& [kind, rows] : c.staged)
      ASSERT_TRUE(WriteStagingFile(kind, AclModeOf(c.mode), rows));
    // The page is made active by index rather than reached by Next, then pumped so its activation
    // has run before Apply is clicked.
    ASSERT_TRUE(SheetOf(run).SetActivePage(page));
    run.Pump();
    ASSERT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList),
              (std::vector<std::vector<std::string>>{{c.sw.ip, c.sw.model, c.status}}));
    EXPECT_TRUE(run.PressCancel());
  });
  // Read after the run has closed, from the agent's record of the case's switch.
  const platform::snmp::MemorySwitch& sw = *agent_->Find(c.sw.ip);
  EXPECT_EQ(SetOids(sw), c.sets);
  for (const std::string& held : c.heldAfter)
    EXPECT_TRUE(sw.Get(platform::snmp::ParseOid(held).value())) << held;
  for (const std::string& absent : c.absentAfter)
    EXPECT_FALSE(sw.Get(platform::snmp::ParseOid(absent).value())) << absent;
}

}  // namespace corvane::tests
