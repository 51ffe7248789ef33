// The rule confirmation page in a running wizard on two KVN4520 switches:
// what it lists from the rule staging files in each mode, the detail view of
// a clicked rule, and how its buttons leave it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/rule_confirm_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Control IDs on the rule confirmation page: the group box whose title names the mode, the rule
// list, the detail list shown for a clicked rule, and the button that returns to the device page.
constexpr int kRuleGroup = 232;
constexpr int kRuleList = 324;
constexpr int kDetailList = 330;
constexpr int kConfigureNextButton = 368;

// The seven rule staging files: leaving by Back keeps every one of them, while Finish and Cancel
// delete them all.
constexpr const char* kRuleFiles[] = {
    "ACLEthrule.ini",     "ACLIpv4rule.ini",    "ACLIpv6rule.ini",  "ACLCpuEthrule.ini",
    "ACLCPUIpv4rule.ini", "ACLCPUIpv6rule.ini", "ACLPacketrule.ini"};

// Builds a row of `fields` empty strings with only the listed positions filled; for example,
// Row(15, {{0, "10"}, {1, "3"}}) gives a 15-field row holding "10" and "3" in its first two
// fields. Each index in `set` has to be below `fields`.
StagingRow Row(std::size_t fields, std::initializer_list<std::pair<std::size_t, std::string>> set) {
  StagingRow row(fields);
  for (const auto& [k, text] : set)
    row[k] = text;
  return row;
}

class RuleConfirmPage : public AclWizardTest {
 protected:
  // Chooses both switches of the lab and the mode, then comes to the page.
  static void Arrive(ModalDriver& run, int modeRadio) {
    // Both lab switches are checked, so the device status list shows two rows.
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(modeRadio));
    ASSERT_TRUE(run.PressNext());
    // Jumps straight to the confirmation page, skipping the profile and rule pages, then pumps so
    // the page fills its lists before the test reads them.
    ASSERT_TRUE(SheetOf(run).SetActivePage(kRuleConfirmPage));
    run.Pump();
  }
};

TEST_F(RuleConfirmPage, ListsTheModelsRulesByProfileIdAndShowsAClickedRule) {
  // Two Ethernet rules share access ID 3, with profile IDs 10 and 2, VLANs 20 and 30, and action
  // fields "3" and "2".
  ASSERT_TRUE(WriteStagingFile(
      StagingKind::kEthernetRules, AclMode::kAccess,
      std::vector<StagingRow>{Row(15, {{0, "10"}, {1, "3"}, {2, "20"}, {10, "2"}}),
                              Row(15, {{0, "2"}, {1, "3"}, {2, "30"}, {10, "3"}})}));
  ASSERT_TRUE(WriteStagingFile(StagingKind::kIpv6Rules, AclMode::kAccess,
                               std::vector<StagingRow>{Row(14, {{0, "4"}, {1, "1"}, {9, "1"}})}));
  ASSERT_TRUE(WriteStagingFile(StagingKind::kPacketRulesIndexForm, AclMode::kAccess,
                               std::vector<StagingRow>{Row(18, {{0, "1"}, {1, "1"}})}));
  Run(kLab, [&](ModalDriver& run) {
    Arrive(run, kChoiceRadio1);
    EXPECT_EQ(run.Text(kRuleGroup), "Rule");
    EXPECT_EQ(run.ListRows(kDeviceStatusList),
              (Rows{{"10.0.5.1", "KVN4520", ""}, {"10.0.5.2", "KVN4520", ""}}));
    EXPECT_EQ(run.ListColumnTitles(kRuleList),
              (std::vector<std::string>{"ProfileID", "AccessID", "ProfileType", "Action"}));
    // Rows are sorted by profile ID (2, 4, 10). The action fields "2", "1" and "3" show as
    // "miror", "deny" and "permit".
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"2", "3", "Ethernet", "miror"},
                                             {"4", "1", "IPv6", "deny"},
                                             {"10", "3", "Ethernet", "permit"}}))
        << "no packet content rule on this model, no CPU rule in this mode";
    EXPECT_FALSE(run.IsVisible(kDetailList));

    ASSERT_TRUE(run.ClickListBelowRows(kRuleList));
    EXPECT_FALSE(run.IsVisible(kDetailList)) << "no row selected: nothing changes";
    // Row 2 is profile 10, access ID 3. Its details cover every Ethernet rule with that access ID,
    // 10 rows each: the first block belongs to profile 2 (VLAN 30 at row 3), and the second starts
    // at row 10 with profile ID 10.
    ASSERT_TRUE(run.ClickListCell(kRuleList, 2, 1));
    EXPECT_TRUE(run.IsVisible(kDetailList));
    const Rows details = run.ListRows(kDetailList);
    ASSERT_EQ(details.size(), 20u) << "both Ethernet rules of access ID 3";
    EXPECT_EQ(details[3], (std::vector<std::string>{"VLAN", "30"})) << "the later rule first";
    EXPECT_EQ(details[10], (std::vector<std::string>{"Profile ID", "10"}));
    EXPECT_EQ(details[13], (std::vector<std::string>{"VLAN", "20"}));

    // Back to the device page and here again in the CPU mode: what was
    // staged in the access mode is gone, the packet rule file the two modes
    // share among it.
    ASSERT_TRUE(run.ClickButton(kConfigureNextButton));
    EXPECT_EQ(run.ActiveIndex(), kDevicePage);
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(SheetOf(run).SetActivePage(kRuleConfirmPage));
    run.Pump();
    EXPECT_EQ(run.Text(kRuleGroup), "CPU Rule");
    // Only the packet rule file is shared by both modes, and it held no rule this model lists, so
    // the list comes out empty.
    EXPECT_TRUE(run.ListRows(kRuleList).empty());
    // Rules staged in the CPU mode are listed.
    ASSERT_TRUE(WriteStagingFile(StagingKind::kCpuPacketRules, AclMode::kCpu,
                                 std::vector<StagingRow>{Row(10, {{0, "1"}, {1, "1"}})}));
    ASSERT_TRUE(WriteStagingFile(StagingKind::kCpuEthernetRules, AclMode::kCpu,
                                 std::vector<StagingRow>{Row(10, {{0, "9"}, {1, "2"}, {7, "3"}})}));
    ASSERT_TRUE(SheetOf(run).SetActivePage(kRuleConfirmPage));
    run.Pump();
    // In CPU mode the Ethernet action field "3" is shown as it stands.
    EXPECT_EQ(run.ListRows(kRuleList),
              (Rows{{"1", "1", "Packet content", "deny"}, {"9", "2", "Ethernet", "3"}}));
    EXPECT_FALSE(run.IsVisible(kDetailList)) << "hidden at every arrival";
    EXPECT_TRUE(run.PressCancel());
  });
  // Cancel removed the CPU files written mid-run along with the rest.
  for (const char* file : kRuleFiles)
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
  ExpectNoUiErrors();
}

// Back goes to the rule page that staged last; Finish and Cancel delete the
// seven rule files, applied or not, and leave the profile files.
TEST_F(RuleConfirmPage, BackFollowsTheRuleTypeAndLeavingDeletesTheRuleFiles) {
  // Maps the rule type in the sheet state to the page Back should open; 0 leads back to the rule
  // profile page.
  const struct {
    int ruleType;
    AclPage back;
  } kBacks[] = {{1, kEthernetRulePage},
                {2, kIpv4RulePage},
                {3, kIpv6RulePage},
                {4, kPacketRulePage},
                {0, kRuleProfilePage}};
  for (const bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "Finish" : "Cancel");
    for (const char* file : kRuleFiles) {
      // Each file gets placeholder content, so that whether it gets deleted can be observed.
      std::ofstream(file) << "[Section1]\nItem1=0\n";
    }
    // A profile staging file, which has to survive both ways out.
    ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetProfiles, AclMode::kAccess,
                                 std::vector<StagingRow>{{"5"}}));
    Run(kLab, [&](ModalDriver& run) {
      Arrive(run, kChoiceRadio1);
      for (const auto& c : kBacks) {
        SCOPED_TRACE(c.ruleType);
        ASSERT_TRUE(SheetOf(run).SetActivePage(kRuleConfirmPage));
        run.Pump();
        // Set after arriving and before Back, since Back chooses its page from this value.
        SheetOf(run).State().m_nRuleType = c.ruleType;
        ASSERT_TRUE(run.PressBack());
        EXPECT_EQ(run.ActiveIndex(), c.back);
      }
      for (const char* file : kRuleFiles)
        EXPECT_TRUE(std::filesystem::exists(file)) << "leaving by Back keeps " << file;
      ASSERT_TRUE(SheetOf(run).SetActivePage(kRuleConfirmPage));
      run.Pump();
      EXPECT_TRUE(finish ? run.PressFinish() : run.PressCancel());
    });
    for (const char* file : kRuleFiles)
      EXPECT_FALSE(std::filesystem::exists(file)) << file;
    // A profile file outlives both Finish and Cancel.
    EXPECT_TRUE(std::filesystem::exists("ACLEthernet.ini"));
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
