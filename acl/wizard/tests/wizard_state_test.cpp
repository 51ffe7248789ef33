// A definition or rule page empties its pending list once per apply.
#include "acl/wizard/wizard_state.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PendingListReset, EmptiesOncePerApplyWhileTheFlagIsSet) {
  ACLWizardState state;
  PendingListReset profilePage;
  PendingListReset rulePage;
  EXPECT_FALSE(profilePage.TakeProfileApply(state)) << "no apply yet";

  state.MarkProfilesApplied();
  EXPECT_FALSE(rulePage.TakeRuleApply(state)) << "a profile apply leaves rule lists alone";
  EXPECT_TRUE(profilePage.TakeProfileApply(state)) << "Back from the confirmation page";
  // Rows added afterwards survive Back to the add-profile page and Next.
  EXPECT_FALSE(profilePage.TakeProfileApply(state));
  EXPECT_FALSE(profilePage.TakeProfileApply(state));

  state.MarkProfilesApplied();
  EXPECT_TRUE(profilePage.TakeProfileApply(state)) << "a second apply";

  // The operation page clears the flag: the list is kept though an apply
  // happened since.
  state.MarkProfilesApplied();
  state.m_bProfilesApplied = false;
  EXPECT_FALSE(profilePage.TakeProfileApply(state));

  state.MarkRulesApplied();
  EXPECT_TRUE(rulePage.TakeRuleApply(state));
  EXPECT_FALSE(rulePage.TakeRuleApply(state));
  PendingListReset otherRulePage;
  EXPECT_TRUE(otherRulePage.TakeRuleApply(state)) << "each page answers the apply once";
}

}  // namespace
}  // namespace corvane
