// "Apply to Switch" of the rule confirmation page in a running wizard, on
// two KVN4520 switches of the in-memory agent loaded with the model's
// tables, the second refusing a column of the staged Ethernet rule's row:
// the first takes the row and the save, the second shows "Fail" and is
// asked no save.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "acl/readers/rule_tables.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/rule_confirm_step.h"
#include "acl/wizard/staging_files.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kFirst = "10.0.5.1";
constexpr const char* kSecond = "10.0.5.2";
constexpr int kDeviceStatusList = 367;
constexpr int kRuleList = 324;
constexpr int kApplyButton = 350;

std::vector<std::string> SetOids(const MemorySwitch& sw) {
  std::vector<std::string> oids;
  for (const auto& set : sw.SetLog())
    oids.push_back(platform::snmp::FormatOid(set.binding.oid));
  return oids;
}

class RuleApplyPage : public AclWizardTest {};

TEST_F(RuleApplyPage, WritesTheStagedRulesSwitchBySwitchAndSavesOnlyWhereAllWereTaken) {
  RuleOidTable oids;
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KVN4520", oids));
  const auto save = RuleSaveConfigurationOf("KVN4520");
  ASSERT_TRUE(save);
  // The columns the Ethernet rule writer sends, in its order.
  constexpr int kColumns[] = {4, 5, 7, 8, 13, 14, 16, 15};
  for (const auto& [ip, write] : {std::pair{kFirst, "write-51"}, std::pair{kSecond, "write-52"}}) {
    MemorySwitch& sw = agent_->AddSwitch(ip);
    ASSERT_TRUE(sw.Load(testing_switches::FixturePath("KVN4520"))) << sw.error();
    sw.SetCommunities("public", write);
  }
  // The second switch refuses the row's destination MAC (profile 5, access ID 3).
  agent_->Find(kSecond)->Refuse(
      platform::snmp::ParseOid(oids.OfColumn(RuleTable::kEthernet, 5) + ".5.3").value());
  const StagingRow rule = {
      "5",   "3", "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "", "2", "2",
      "1-3", "4", "", "100"};
  ASSERT_TRUE(WriteStagingFile(StagingKind::kEthernetRules, std::vector<StagingRow>{rule}));

  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(SheetOf(run).SetActivePage(kRuleConfirmPage));
    run.Pump();
    ASSERT_EQ(run.ListRows(kRuleList), (Rows{{"5", "3", "Ethernet", "permit"}}));

    ASSERT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList),
              (Rows{{kFirst, "KVN4520", "Succeed"}, {kSecond, "KVN4520", "Fail"}}));
    std::vector<std::string> expected;
    for (const int column : kColumns)
      expected.push_back(oids.OfColumn(RuleTable::kEthernet, column) + ".5.3");
    expected.push_back(std::string(save->oid));
    const auto firstLog = agent_->Find(kFirst)->SetLog();
    EXPECT_EQ(SetOids(*agent_->Find(kFirst)), expected) << "the row's columns, then the save";
    ASSERT_EQ(firstLog.size(), expected.size());
    EXPECT_EQ(firstLog[1].binding.value.bytes, std::string(6, '\0'))
        << "the empty MAC placeholder goes out as six zero bytes";
    const std::vector<std::string> second = SetOids(*agent_->Find(kSecond));
    EXPECT_EQ(std::count(second.begin(), second.end(), std::string(save->oid)), 0) << "no save";
    EXPECT_FALSE(std::filesystem::exists("ACLEthrule.ini"));
    EXPECT_TRUE(SheetOf(run).State().m_bRulesApplied);
    EXPECT_EQ(run.ListRows(kRuleList).size(), 1u) << "the rule stays for a second apply";
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
