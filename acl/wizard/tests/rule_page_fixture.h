// What the rule page tests share on top of the running wizard: choosing a
// switch of a model, opening a rule page, typing a rule's fields and reading
// a staging file back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {

using Rows = std::vector<std::vector<std::string>>;
using Fields = std::vector<std::pair<int, std::string>>;

class RulePageTest : public AclWizardTest {
 protected:
  // Chooses the first Lab switch (10.0.5.1), makes it a `model` and chooses
  // `mode`: the wizard then stands on the operation page.
  static void ChooseSwitch(ModalDriver& run, const std::string& model, int mode) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    SheetOf(run).m_records[0].m_strDeviceType = model;
  }

  // Opens rule page `page` from another rule page, for the profile the
  // wizard's state holds: its activation runs in full, also when it is the
  // page shown.
  static void OpenRulePage(ModalDriver& run, AclPage page) {
    ASSERT_TRUE(SheetOf(run).SetActivePage(page == kIpv4RulePage ? kIpv6RulePage : kIpv4RulePage));
    ASSERT_TRUE(SheetOf(run).SetActivePage(page));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), page);
  }

  // Types each text into its edit, in order.
  static void Type(ModalDriver& run, const Fields& fields) {
    for (const auto& [id, text] : fields)
      ASSERT_TRUE(run.TypeText(id, text)) << id;
  }

  // The rows of the staging file of `kind`; none, and a failure, when it
  // cannot be read.
  static Rows Staged(StagingKind kind) {
    auto rows = ReadStagingFile(
        kind, StagingFileOf(kind).modes == StagingModes::kCpu ? AclMode::kCpu : AclMode::kAccess);
    EXPECT_TRUE(rows.ok());
    Rows result;
    if (rows) {
      for (const StagingRow& row : rows.value())
        result.push_back(row);
    }
    return result;
  }
};

}  // namespace corvane::tests
