// Every move of the ACL wizard's navigation map, made with the wizard's
// buttons on the running sheet: where each Next and Back lands, which page
// it passes through on the way (that page's activation ran), and the
// buttons the landing page shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ipv4_profile_step.h"
#include "acl/wizard/modify_profile_step.h"
#include "acl/wizard/modify_rule_step.h"
#include "acl/wizard/packet_profile_step.h"
#include "acl/wizard/page_table.h"
#include "acl/wizard/profile_id_step.h"
#include "acl/wizard/rule_profile_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

enum class Press { kNext, kBack };

struct Cell {
  AclPage from;
  Press press;
  // What the page's move depends on: the operation radio (1-4) on page 2,
  // the chosen type on pages 3 and 5, the staged type on pages 10
  // and 16; 0 leaves it as it is.
  int choice;
  AclPage lands;
  std::optional<AclPage> through = std::nullopt;
};

constexpr Press kNext = Press::kNext;
constexpr Press kBack = Press::kBack;

const Cell kCells[] = {
    {kModePage, kNext, 0, kOperationPage},
    {kModePage, kBack, 0, kDevicePage},
    {kOperationPage, kNext, 1, kAddProfilePage},
    {kOperationPage, kNext, 2, kRuleProfilePage},
    {kOperationPage, kNext, 3, kModifyProfilePage},
    {kOperationPage, kNext, 4, kModifyRulePage},
    {kOperationPage, kBack, 0, kModePage},
    {kAddProfilePage, kNext, 1, kEthernetProfilePage},
    {kAddProfilePage, kNext, 2, kIpv4ProfilePage},
    {kAddProfilePage, kNext, 3, kIpv6ProfilePage},
    {kAddProfilePage, kNext, 4, kPacketProfilePage},
    {kAddProfilePage, kNext, 9, kAddProfilePage},  // nothing chosen: stays
    {kAddProfilePage, kBack, 0, kOperationPage},
    {kRuleProfilePage, kNext, 1, kEthernetRulePage},
    {kRuleProfilePage, kNext, 2, kIpv4RulePage},
    {kRuleProfilePage, kNext, 3, kIpv6RulePage},
    {kRuleProfilePage, kNext, 4, kPacketRulePage},
    {kRuleProfilePage, kNext, 9, kRuleProfilePage},  // no profile chosen: stays
    {kRuleProfilePage, kBack, 0, kOperationPage, kAddProfilePage},
    {kIpv4ProfilePage, kNext, 0, kProfileConfirmPage, kPacketProfilePage},
    {kEthernetProfilePage, kNext, 0, kProfileConfirmPage, kPacketProfilePage},
    {kIpv6ProfilePage, kNext, 0, kProfileConfirmPage, kPacketProfilePage},
    {kPacketProfilePage, kNext, 0, kProfileConfirmPage, kPacketProfilePage},
    {kIpv4ProfilePage, kBack, 0, kAddProfilePage, kProfileIdPage},
    {kEthernetProfilePage, kBack, 0, kAddProfilePage, kProfileIdPage},
    {kIpv6ProfilePage, kBack, 0, kAddProfilePage, kProfileIdPage},
    {kPacketProfilePage, kBack, 0, kAddProfilePage, kProfileIdPage},
    {kProfileConfirmPage, kBack, kEthernetProfileType, kEthernetProfilePage},
    {kProfileConfirmPage, kBack, kIpv4ProfileType, kIpv4ProfilePage},
    {kProfileConfirmPage, kBack, kIpv6ProfileType, kIpv6ProfilePage},
    {kProfileConfirmPage, kBack, kPacketProfileType, kPacketProfilePage},
    {kProfileConfirmPage, kBack, 4, kProfileConfirmPage},  // no such type: stays
    {kEthernetRulePage, kNext, 0, kRuleConfirmPage},
    {kIpv4RulePage, kNext, 0, kRuleConfirmPage},
    {kIpv6RulePage, kNext, 0, kRuleConfirmPage},
    {kPacketRulePage, kNext, 0, kRuleConfirmPage},
    {kEthernetRulePage, kBack, 0, kRuleProfilePage},
    {kIpv4RulePage, kBack, 0, kRuleProfilePage},
    {kIpv6RulePage, kBack, 0, kRuleProfilePage},
    {kPacketRulePage, kBack, 0, kRuleProfilePage},
    {kModifyProfilePage, kBack, 0, kOperationPage, kAddProfilePage},
    {kModifyRulePage, kBack, 0, kOperationPage, kAddProfilePage},
    {kRuleConfirmPage, kBack, kEthernetRuleType, kEthernetRulePage},
    {kRuleConfirmPage, kBack, kIpv4RuleType, kIpv4RulePage},
    {kRuleConfirmPage, kBack, kIpv6RuleType, kIpv6RulePage},
    {kRuleConfirmPage, kBack, kPacketRuleType, kPacketRulePage},
    {kRuleConfirmPage, kBack, 7, kRuleProfilePage},  // any other type
};

std::string Describe(const Cell& cell, int mode) {
  return "mode " + std::to_string(mode) + ": page " + std::to_string(cell.from) +
         (cell.press == kNext ? " Next" : " Back") + " with " + std::to_string(cell.choice);
}

// What page `index`'s activation leaves of the buttons: its own, or on the
// operation page, which posts none, Back and Next as every road into it
// leaves them.
platform::ui::WizardButtonState ExpectedButtons(AclPage index) {
  DWORD buttons = AclPages()[static_cast<std::size_t>(index)].buttons;
  if (buttons == 0)
    buttons = PSWIZB_BACK | PSWIZB_NEXT;
  platform::ui::WizardButtonState state;
  state.backEnabled = (buttons & PSWIZB_BACK) != 0;
  state.finishShown = (buttons & PSWIZB_FINISH) != 0;
  state.finishEnabled = state.finishShown;
  state.nextShown = !state.finishShown;
  state.nextEnabled = state.nextShown && (buttons & PSWIZB_NEXT) != 0;
  state.cancelEnabled = true;
  return state;
}

// How often page `index` has been activated so far: some pages count;
// the profile-ID page's activation takes the mode (reset to 0 before).
int Activations(const ModalDriver& run, AclPage index) {
  CPropertyPage* page = SheetOf(run).PageAt(index);
  if (auto* ipv4 = dynamic_cast<CACLStep5*>(page))
    return ipv4->m_nActivations;
  if (auto* packet = dynamic_cast<CACLStep_Packet*>(page))
    return packet->m_nActivations;
  if (auto* profileIds = dynamic_cast<CACLStep3*>(page))
    return profileIds->m_nAclMode != 0 ? 1 : 0;
  if (auto* addProfile = dynamic_cast<CACLStep2*>(page))
    return addProfile->m_nAclMode != 0 ? 1 : 0;
  if (auto* ruleProfile = dynamic_cast<CACLStep4*>(page))
    return ruleProfile->m_nAclMode != 0 ? 1 : 0;
  if (auto* modifyProfile = dynamic_cast<CACLModifyProfile*>(page))
    return modifyProfile->m_nAclMode != 0 ? 1 : 0;
  if (auto* modifyRule = dynamic_cast<CACLModifyRule*>(page))
    return modifyRule->m_nAclMode != 0 ? 1 : 0;
  ADD_FAILURE() << "page " << index << " keeps no count of its activations";
  return 0;
}

void ResetActivationMark(const ModalDriver& run, AclPage index) {
  if (auto* profileIds = dynamic_cast<CACLStep3*>(SheetOf(run).PageAt(index)))
    profileIds->m_nAclMode = 0;
  if (auto* addProfile = dynamic_cast<CACLStep2*>(SheetOf(run).PageAt(index)))
    addProfile->m_nAclMode = 0;
}

// Prepares what the move of `cell` depends on, on the page now shown.
void Prepare(ModalDriver& run, platform::ui::ScriptedFrontEnd& ui, const Cell& cell) {
  if (cell.choice == 0)
    return;
  CACLWizard& sheet = SheetOf(run);
  switch (cell.from) {
    case kOperationPage: {
      constexpr int kRadios[] = {kChoiceRadio1, kChoiceRadio2, kChoiceRadio3, kChoiceRadio4};
      EXPECT_TRUE(run.ClickButton(kRadios[cell.choice - 1]));
      break;
    }
    case kAddProfilePage: {
      // A profile ID and, for a type with a page, its radio button; set once
      // the page's read has ended, which would empty the box.
      auto& page = PageOf<CACLStep2>(run, cell.from);
      EXPECT_TRUE(WaitForAddProfileReaders(run));
      page.m_profileIds.ResetContent();
      page.m_profileIds.AddString("1");
      page.m_profileIds.SetCurSel(0);
      page.m_nTypeChoice = cell.choice;
      break;
    }
    case kRuleProfilePage: {
      // The type text of the profile clicked; none (message 142) for 9.
      constexpr std::string_view kTypes[] = {"Ethernet", "IPv4", "IPv6", "Packet Content"};
      const bool known = cell.choice <= 4;
      PageOf<CACLStep4>(run, cell.from).m_strSelProfileType =
          known ? std::string(kTypes[cell.choice - 1]) : std::string();
      if (!known)
        ui.QueueAnswer(IDOK);
      break;
    }
    case kProfileConfirmPage:
      sheet.State().m_nProfileType = cell.choice;
      break;
    case kRuleConfirmPage:
      sheet.State().m_nRuleType = cell.choice;
      break;
    default:
      ADD_FAILURE() << "page " << cell.from << " has no choice";
  }
}

class Navigation : public AclWizardTest {};

TEST_F(Navigation, EveryCellOfTheMapInBothModes) {
  for (const int mode : {kAccessProfileMode, kCpuProfileMode}) {
    Run(kBuildingA, [&](ModalDriver& run) {
      // The device page and the mode page as a user passes them.
      EXPECT_EQ(run.ActiveIndex(), kDevicePage);
      EXPECT_FALSE(run.Buttons().backEnabled) << "the device page has no Back";
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kModePage);
      ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(SheetOf(run).State().m_nAclMode, mode);

      for (const Cell& cell : kCells) {
        SCOPED_TRACE(Describe(cell, mode));
        if (cell.from == kOperationPage) {
          // It posts no buttons of its own: come in by a road a user takes.
          ASSERT_TRUE(SheetOf(run).SetActivePage(kModePage));
          run.Pump();
          ASSERT_TRUE(run.PressNext());
        } else {
          ASSERT_TRUE(SheetOf(run).SetActivePage(cell.from));
          run.Pump();
        }
        ASSERT_EQ(run.ActiveIndex(), cell.from);
        Prepare(run, ui_, cell);
        if (cell.through)
          ResetActivationMark(run, *cell.through);
        const int before = cell.through ? Activations(run, *cell.through) : 0;

        EXPECT_TRUE(cell.press == kNext ? run.PressNext() : run.PressBack());
        EXPECT_EQ(run.ActiveIndex(), cell.lands);
        if (cell.through) {
          EXPECT_EQ(Activations(run, *cell.through), before + 1) << "passed through";
        }
        const auto shown = run.Buttons();
        const auto expected = ExpectedButtons(cell.lands);
        EXPECT_EQ(shown.backEnabled, expected.backEnabled);
        EXPECT_EQ(shown.nextShown, expected.nextShown);
        EXPECT_EQ(shown.nextEnabled, expected.nextEnabled);
        EXPECT_EQ(shown.finishShown, expected.finishShown);
        EXPECT_FALSE(shown.helpShown);
      }
      EXPECT_EQ(SheetOf(run).State().m_nAclMode, mode) << "no move changes the mode";
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(Navigation, AStagingPageRecordsItsTypeForTheConfirmationPagesBack) {
  Run(kBuildingA, [&](ModalDriver& run) {
    CACLWizard& sheet = SheetOf(run);
    for (const auto& [page, type] : {std::pair{kIpv6ProfilePage, kIpv6ProfileType},
                                     std::pair{kPacketProfilePage, kPacketProfileType}}) {
      ASSERT_TRUE(sheet.SetActivePage(page));
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(sheet.State().m_nProfileType, type);
      ASSERT_TRUE(run.PressBack());
      EXPECT_EQ(run.ActiveIndex(), page) << "Back returns to the page that staged last";
    }
    for (const auto& [page, type] :
         {std::pair{kIpv4RulePage, kIpv4RuleType}, std::pair{kPacketRulePage, kPacketRuleType}}) {
      ASSERT_TRUE(sheet.SetActivePage(page));
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(sheet.State().m_nRuleType, type);
      ASSERT_TRUE(run.PressBack());
      EXPECT_EQ(run.ActiveIndex(), page);
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Navigation, FinishOnAConfirmationOrModifyPageClosesTheWizard) {
  for (const AclPage page :
       {kProfileConfirmPage, kModifyProfilePage, kModifyRulePage, kRuleConfirmPage}) {
    SCOPED_TRACE(page);
    Run(kBuildingA, [&](ModalDriver& run) {
      ASSERT_TRUE(SheetOf(run).SetActivePage(page));
      run.Pump();
      EXPECT_TRUE(run.PressFinish());
      EXPECT_FALSE(run.IsOpen());
    });
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
