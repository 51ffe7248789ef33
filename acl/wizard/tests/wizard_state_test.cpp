// A definition or rule page empties its pending list of a mode once per
// apply in that mode.
#include "acl/wizard/wizard_state.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PendingListReset, EmptiesOncePerApplyWhileTheFlagIsSet) {
  ACLWizardState state;
  PendingListReset profilePage;
  PendingListReset rulePage;
  constexpr int kAccess = kAccessProfileMode;
  constexpr int kCpu = kCpuProfileMode;
  EXPECT_FALSE(profilePage.TakeProfileApply(state, kAccess)) << "no apply yet";

  state.MarkProfilesApplied(kAccess);
  EXPECT_FALSE(rulePage.TakeRuleApply(state, kAccess)) << "a profile apply leaves rule lists alone";
  EXPECT_FALSE(profilePage.TakeProfileApply(state, kCpu)) << "nor the other mode's rows";
  EXPECT_TRUE(profilePage.TakeProfileApply(state, kAccess)) << "Back from the confirmation page";
  // Rows added afterwards survive Back to the add-profile page and Next.
  EXPECT_FALSE(profilePage.TakeProfileApply(state, kAccess));
  EXPECT_FALSE(profilePage.TakeProfileApply(state, kAccess));

  state.MarkProfilesApplied(kAccess);
  EXPECT_TRUE(profilePage.TakeProfileApply(state, kAccess)) << "a second apply";
  state.MarkProfilesApplied(kCpu);
  EXPECT_FALSE(profilePage.TakeProfileApply(state, kAccess)) << "an apply of the other mode";
  EXPECT_TRUE(profilePage.TakeProfileApply(state, kCpu));

  // The operation page clears the flag: the list is kept though an apply
  // happened since.
  state.MarkProfilesApplied(kAccess);
  state.m_bProfilesApplied = false;
  EXPECT_FALSE(profilePage.TakeProfileApply(state, kAccess));

  state.MarkRulesApplied(kCpu);
  EXPECT_TRUE(rulePage.TakeRuleApply(state, kCpu));
  EXPECT_FALSE(rulePage.TakeRuleApply(state, kCpu));
  PendingListReset otherRulePage;
  EXPECT_TRUE(otherRulePage.TakeRuleApply(state, kCpu)) << "each page answers the apply once";
}

}  // namespace
}  // namespace corvane
