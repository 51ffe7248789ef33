// What the ACL wizard writes to a simulated KVN4420-10 (snmpd on loopback)
// is what a later run reads back: an IPv4 profile with a source IP mask and a
// rule with a source address, created through the pages, are listed again on
// the modify pages with their addresses; once deleted there, a new run lists
// neither. The SET log shows the addresses went out as IpAddress values.
#include <chrono>
#include <string>
#include <vector>

#include "acl/forms/ipv4_profile_form.h"
#include "acl/switch/profile_readers.h"
#include "acl/wizard/add_profile_step.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/modify_profile_step.h"
#include "acl/wizard/modify_rule_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing_switches::SetRecord;

// Add-profile page.
constexpr int kProfileIdBox = 217;
constexpr int kIpv4TypeRadio = 239;
// Both confirmation pages.
constexpr int kCreateRulesButton = 369;
// IPv4 rule page.
constexpr int kAccessId = 246;
constexpr int kSourceAddress = 281;
constexpr int kPorts = 248;
constexpr int kAddRule = 343;
// Modify pages.
constexpr int kProfileDetailList = 276;
constexpr int kRuleList = 324;
constexpr int kRuleDetailList = 330;
constexpr int kDeleteRule = 356;
constexpr int kDeleteProfile = 215;

constexpr const char* kProfiles = "1.3.6.1.4.1.171.12.9.2.2.1.";
constexpr const char* kRules = "1.3.6.1.4.1.171.12.9.3.2.1.";

// The operation page's choices.
enum class Operation { kCreateProfile, kModifyProfile, kModifyRule };

class AclReadBack : public AclWizardTest {
 protected:
  // The modify pages pause no more after a destroy.
  platform::snmp::ScopedAccessOptions noPauses_{{.pause = platform::snmp::NoPause}};

  // The switch checked, the access profile ACL, then `operation`.
  static void Choose(ModalDriver& run, Operation operation) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    const int radio = operation == Operation::kCreateProfile   ? kChoiceRadio1
                      : operation == Operation::kModifyProfile ? kChoiceRadio3
                                                               : kChoiceRadio4;
    ASSERT_TRUE(run.ClickButton(radio));
    ASSERT_TRUE(run.PressNext());
  }

  // The modify-rule page once its readers have ended.
  static CACLModifyRule& ModifyRulePage(ModalDriver& run) {
    auto& page = PageOf<CACLModifyRule>(run, kModifyRulePage);
    EXPECT_TRUE(WaitForModifyRuleReaders(run));
    return page;
  }

  static CACLModifyProfile& ModifyProfilePage(ModalDriver& run) {
    auto& page = PageOf<CACLModifyProfile>(run, kModifyProfilePage);
    EXPECT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
    run.Pump();
    return page;
  }

  // The value of the detail row `label` of list `id`; empty when none.
  static std::string Detail(const ModalDriver& run, int id, const std::string& label) {
    for (const auto& row : run.ListRows(id)) {
      if (row.size() >= 2 && row[0] == label)
        return row[1];
    }
    return {};
  }
};

TEST_F(AclReadBack, ProfileAndRuleCreatedAreListedAgainAndGoneOnceDeleted) {
  testing_switches::SimulatedSwitch* sw = StartSimulatedSwitch(kSimulatedEdge);
  ASSERT_NE(sw, nullptr);

  // Profile 6, IPv4 (ICMP), source IP mask 255.255.255.0; then its rule 1,
  // source address 10.1.2.3, ports 1,2.
  Run(kSimulatedEdge, [&](ModalDriver& run) {
    Choose(run, Operation::kCreateProfile);
    ASSERT_EQ(run.ActiveIndex(), kAddProfilePage);
    auto& add = PageOf<CACLStep2>(run, kAddProfilePage);
    ASSERT_TRUE(run.WaitUntil([&] { return !add.IsReading(); }));
    run.Pump();
    ASSERT_EQ(RowOf(run, kSummaryList, {"6"}), -1) << "the fixture holds no profile 6";
    ASSERT_TRUE(run.PickCombo(kProfileIdBox, "6"));
    ASSERT_TRUE(run.ClickButton(kIpv4TypeRadio));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kIpv4ProfilePage);
    ASSERT_TRUE(run.ClickButton(ipv4_ids::kSourceIpBox));
    ASSERT_TRUE(run.TypeText(ipv4_ids::kSourceIp, "255.255.255.0"));
    ASSERT_TRUE(run.ClickButton(ipv4_ids::kIcmpBox));
    ASSERT_TRUE(run.ClickButton(ipv4_ids::kAddButton));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kProfileConfirmPage);
    ASSERT_TRUE(run.ClickButton(kApplyButton));
    ASSERT_EQ(run.ListRows(kDeviceStatusList), (Rows{{"127.0.0.122", "KVN4420-10", "Succeed"}}));

    ASSERT_TRUE(run.ClickButton(kCreateRulesButton));
    ASSERT_EQ(run.ActiveIndex(), kRuleProfilePage);
    const int created = RowOf(run, kSummaryList, {"6", "IPv4"});
    ASSERT_GE(created, 0) << "the rule page reads the new profile";
    ASSERT_TRUE(run.ClickListCell(kSummaryList, created, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kIpv4RulePage);
    ASSERT_TRUE(run.TypeText(kAccessId, "1"));
    ASSERT_TRUE(run.TypeText(kSourceAddress, "10.1.2.3"));
    ASSERT_TRUE(run.TypeText(kPorts, "1,2"));
    ASSERT_TRUE(run.ClickButton(kAddRule));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kRuleConfirmPage);
    ASSERT_TRUE(run.ClickButton(kApplyButton));
    ASSERT_EQ(run.ListRows(kDeviceStatusList), (Rows{{"127.0.0.122", "KVN4420-10", "Succeed"}}));
    EXPECT_TRUE(run.PressFinish());
  });
  const std::vector<SetRecord> log = sw->SetLog();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      SetRecord{std::string(kProfiles) + "4.6", "IpAddress", "255.255.255.0"}),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      SetRecord{std::string(kRules) + "4.6.1", "IpAddress", "10.1.2.3"}),
            log.end());

  // A new run lists both, addresses included; the rule and then the profile
  // are deleted.
  Run(kSimulatedEdge, [&](ModalDriver& run) {
    Choose(run, Operation::kModifyRule);
    ASSERT_EQ(run.ActiveIndex(), kModifyRulePage);
    ModifyRulePage(run);
    const int profile = RowOf(run, kSummaryList, {"6", "IPv4"});
    ASSERT_GE(profile, 0);
    ASSERT_TRUE(run.ClickListCell(kSummaryList, profile, 0));
    ModifyRulePage(run);
    EXPECT_EQ(Detail(run, kProfileDetailList, "Source IP"), "255.255.255.0");
    ASSERT_EQ(run.ListRows(kRuleList), (Rows{{"6", "1", "IPv4", "Permit"}}));
    ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
    EXPECT_EQ(Detail(run, kRuleDetailList, "Source IP address"), "10.1.2.3");
    EXPECT_EQ(Detail(run, kRuleDetailList, "ports"), "1,2");
    ASSERT_TRUE(run.ClickButton(kDeleteRule));

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio3));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kModifyProfilePage);
    ModifyProfilePage(run);
    const int listed = RowOf(run, kSummaryList, {"6", "IPv4"});
    ASSERT_GE(listed, 0);
    ASSERT_TRUE(run.ClickListCell(kSummaryList, listed, 0));
    ASSERT_TRUE(run.ClickButton(kDeleteProfile));
    EXPECT_TRUE(run.PressFinish());
  });

  // Read again: gone from the switch, the fixture's own profile and rule kept.
  Run(kSimulatedEdge, [&](ModalDriver& run) {
    Choose(run, Operation::kModifyRule);
    ModifyRulePage(run);
    EXPECT_EQ(RowOf(run, kSummaryList, {"6"}), -1);
    const int kept = RowOf(run, kSummaryList, {"3", "IPv4"});
    ASSERT_GE(kept, 0);
    ASSERT_TRUE(run.ClickListCell(kSummaryList, kept, 0));
    ModifyRulePage(run);
    EXPECT_EQ(run.ListRows(kRuleList).size(), 1u);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
