// The profile confirmation page in a running wizard, on two KVN4520 switches
// of the in-memory agent loaded with the model's tables: its own look, its
// buttons and "Apply to Switch" in each mode (with a switch refusing a
// column: apply_refusing_switch_test.cpp).
#include <filesystem>
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/profile_confirm_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "acl/wizard/tests/confirm_page_run.h"
#include "platform/ui/model.h"

namespace corvane::tests {
namespace {

constexpr const char* kFirst = "10.0.5.1";
constexpr const char* kSecond = "10.0.5.2";
constexpr int kProfileList = 296;

class ProfileConfirmPage : public AclWizardTest {
 protected:
  void SetUp() override {
    AclWizardTest::SetUp();
    Load({{kFirst, "KVN4520", "write-51", "public"}, {kSecond, "KVN4520", "write-52", "public"}});
    ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess,
                                 std::vector<StagingRow>{{"5", "1", "3", "001122AABBCC",
                                                          "FFFFFFFFFFFF", "1", "2", "4", "", ""}}));
    ASSERT_TRUE(
        WriteStagingFile(StagingKind::kIpv6Profiles, AclMode::kAccess,
                         std::vector<StagingRow>{{"2", "1", "2", "1", "", "", "4", "", ""}}));
  }
};

// The page's own look and its hidden radio buttons: its titles in a bold
// font 14 high, the detail list emptied (not hidden) on a new arrival once a
// click has shown it, and radios 207 to 209 choosing as on the choice pages.
TEST_F(ProfileConfirmPage, ItsTitlesDetailListAndRadiosAreItsOwn) {
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(SheetOf(run).SetActivePage(kProfileConfirmPage));
    run.Pump();
    for (const int group : {232, 233}) {
      const auto font = platform::ui::FontOf(*run.Control(group));
      ASSERT_TRUE(font) << group;
      EXPECT_EQ(font->lfHeight, 14) << group;
      EXPECT_EQ(font->lfWeight, FW_BOLD) << group;
    }
    constexpr int kDetailList = 298;
    EXPECT_FALSE(run.IsVisible(kDetailList));
    ASSERT_TRUE(run.ClickListCell(kProfileList, 0, 0));
    ASSERT_TRUE(run.IsVisible(kDetailList));
    ASSERT_FALSE(run.ListRows(kDetailList).empty());
    ASSERT_TRUE(SheetOf(run).SetActivePage(kProfileConfirmPage));
    run.Pump();
    EXPECT_TRUE(run.IsVisible(kDetailList));
    EXPECT_TRUE(run.ListRows(kDetailList).empty());

    auto& page = PageOf<CACLApply>(run, kProfileConfirmPage);
    for (const auto& [radio, choice] : {std::pair{208, 2}, std::pair{209, 3}, std::pair{207, 1}}) {
      page.CheckDlgButton(radio, BST_CHECKED);
      page.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
      EXPECT_EQ(page.m_nChoice, choice) << radio;
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

class ProfileApplyRun : public ConfirmPageRun {};

// "Apply to Switch" in each mode, on a model with named profiles, with a
// staged file of a type the model has no table for, and with one row among
// several that the switch leaves unanswered: what the switch received, what
// it holds afterwards, and the status shown.
TEST_F(ProfileApplyRun, WritesEachModesProfilesAndFailsASwitchWithARowUnsentOrUnanswered) {
  const std::string p = "1.3.6.1.4.1.171.12.9.";
  const StagingRow ethernet = {"5", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2",
                               "4", "",  ""};
  const auto withId = [](StagingRow row, std::string id) {
    row[0] = std::move(id);
    return row;
  };
  StagingRow named = withId(ethernet, "6");
  named[8] = "lab";
  // The Ethernet writer's columns 2 to 8 of a profile.
  const auto ethernetCells = [&](const std::string& table, const std::string& id) {
    std::vector<std::string> cells;
    for (int column = 2; column <= 8; ++column)
      cells.push_back(p + table + "." + std::to_string(column) + "." + id);
    return cells;
  };
  const std::string save = "1.3.6.1.4.1.171.12.1.2.6.0";
  const ApplyCase cases[] = {
      {"KVN4420-10, CPU mode",
       {"10.0.8.1", "KVN4420-10", "write-81", "read-81"},
       kEdge,
       0,
       kCpuProfileMode,
       {{StagingKind::kEthernetProfiles, {withId(ethernet, "4")}}},
       {},
       "Success",
       Joined({ethernetCells("4.1.1", "4"), {save}}),
       {p + "4.1.1.8.4"},
       {}},
      {"KRT4220: the profile's name after its row status",
       {"10.0.9.1", "KRT4220", "write-91", "read-91"},
       kNamed,
       0,
       kAccessProfileMode,
       {{StagingKind::kEthernetProfiles, {named}}},
       {},
       "Succeed",
       Joined({ethernetCells("2.1.1", "6"), {p + "2.1.1.11.6", save}}),
       {p + "2.1.1.11.6"},
       {}},
      {"KRT4110 with an IPv6 file it has no table for",
       {"10.0.4.4", "KRT4110", "write-44", "read-44"},
       kCases,
       3,
       kAccessProfileMode,
       {{StagingKind::kEthernetProfiles, {withId(ethernet, "4")}},
        {StagingKind::kIpv6Profiles, {{"6", "1", "2", "1", "", "", "4", "", ""}}}},
       {},
       "Fail",
       ethernetCells("2.1.1", "4"),
       {p + "2.1.1.8.4"},
       {p + "2.4.1.7.6"}},
      {"KVN4420-10: the second of three profiles unanswered",
       {"10.0.8.1", "KVN4420-10", "write-81", "read-81"},
       kEdge,
       0,
       kAccessProfileMode,
       {{StagingKind::kEthernetProfiles,
         {withId(ethernet, "6"), withId(ethernet, "7"), withId(ethernet, "8")}}},
       {p + "2.1.1.8.7"},
       "Fail",
       Joined({ethernetCells("2.1.1", "6"), ethernetCells("2.1.1", "8")}),
       {p + "2.1.1.8.6", p + "2.1.1.8.8"},
       {p + "2.1.1.8.7"}},
  };
  for (const ApplyCase& c : cases)
    ExpectApply(c, kProfileConfirmPage);
  ExpectNoUiErrors();
}

// Create Rules, Configure Next Device and Cancel (no button: the page
// itself is left by Cancel, which deletes the staging files).
TEST_F(ProfileConfirmPage, ItsButtonsLeaveForTheirPagesAndCancelDeletesTheFiles) {
  constexpr struct {
    int button;  // 0: none
    AclPage lands;
  } kButtons[] = {{369, kRuleProfilePage}, {368, kDevicePage}, {0, kProfileConfirmPage}};
  for (const auto& c : kButtons) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess,
                                 std::vector<StagingRow>{{"5"}}));
    Run(kLab, [&](ModalDriver& run) {
      ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(SheetOf(run).SetActivePage(kProfileConfirmPage));
      run.Pump();
      if (c.button != 0) {
        ASSERT_TRUE(run.ClickButton(c.button));
      }
      EXPECT_EQ(run.ActiveIndex(), c.lands);
      EXPECT_TRUE(std::filesystem::exists("ACLEthernet.ini")) << "leaving is not applying";
      EXPECT_TRUE(run.PressCancel());
    });
    if (c.button == 0) {
      EXPECT_FALSE(std::filesystem::exists("ACLEthernet.ini"));
    }
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
