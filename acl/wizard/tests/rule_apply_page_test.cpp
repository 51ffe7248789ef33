// "Apply to Switch" of the rule confirmation page in a running wizard, on
// switches of the in-memory agent loaded with their models' tables: each
// mode's rules and a rule entered on a rule page (with a switch refusing a
// column: apply_refusing_switch_test.cpp).
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/packet_rule_step.h"
#include "acl/wizard/rule_confirm_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "acl/wizard/tests/confirm_page_run.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kRuleList = 324;

class RuleApplyPage : public ConfirmPageRun {};

// "Apply to Switch" in each mode, on a model with a chunk table of its own,
// with a staged file of a type the model has no table for, and with one rule
// among several that the switch leaves unanswered: what the switch
// received, what it holds afterwards, and the status shown.
TEST_F(RuleApplyPage, WritesEachModesRulesAndFailsASwitchWithARowUnsentOrUnanswered) {
  const std::string r = "1.3.6.1.4.1.171.12.9.3.";
  const std::string cpu = "1.3.6.1.4.1.171.12.9.5.";
  const std::string save = "1.3.6.1.4.1.171.12.1.2.6.0";
  const StagingRow cpuEthernet = {"1", "7", "", "001122AABBCC", "", "", "", "2", "4", "1-3"};
  // (The switches create no IpAddress cells: the rule matches a DSCP.)
  const StagingRow cpuIpv4 = {"2", "7", "", "", "", "10", "",  "",   "",
                              "",  "",  "", "", "", "2",  "4", "1-3"};
  const auto ethernetRule = [](std::string access) {
    return StagingRow{"1",
                      std::move(access),
                      "",
                      "001122AABBCC",
                      "00.00.00.00.00.00",
                      "",
                      "0800",
                      "2",
                      "",
                      "2",
                      "2",
                      "1-3",
                      "4",
                      "",
                      "100"};
  };
  // The Ethernet writer's columns of a KVN4420-10 rule, in its order.
  const auto ethernetCells = [&](const std::string& index) {
    std::vector<std::string> cells;
    for (const int column : {4, 5, 7, 8, 13, 14, 15, 17})
      cells.push_back(r + "1.1." + std::to_string(column) + "." + index);
    return cells;
  };
  const ApplyCase cases[] = {
      {"KVN4420-10, CPU mode: an Ethernet and an IPv4 rule",
       {"10.0.8.1", "KVN4420-10", "write-81", "read-81"},
       kEdge,
       0,
       kCpuProfileMode,
       {{StagingKind::kCpuEthernetRules, {cpuEthernet}}, {StagingKind::kCpuIpv4Rules, {cpuIpv4}}},
       {},
       "Succeed",
       {cpu + "1.1.4.1.7", cpu + "1.1.8.1.7", cpu + "1.1.10.1.7", cpu + "1.1.9.1.7",
        cpu + "2.1.6.2.7", cpu + "2.1.15.2.7", cpu + "2.1.17.2.7", cpu + "2.1.16.2.7", save},
       {cpu + "1.1.9.1.7", cpu + "2.1.16.2.7"},
       {}},
      {"KRT4220: a chunk rule",
       {"10.0.9.1", "KRT4220", "write-91", "read-91"},
       kNamed,
       0,
       kAccessProfileMode,
       {{StagingKind::kPacketRulesIndexForm,
         {{"5", "9", "", "", "", "", "", "", "ABCD", "00000000", "10", "", "2", "", "500", "2", "4",
           "1"}}}},
       {},
       "Succeed",
       {r + "7.1.10.5.9", r + "7.1.11.5.9", r + "7.1.20.5.9", r + "7.1.16.5.9", r + "7.1.17.5.9",
        r + "7.1.18.5.9", save},
       {r + "7.1.18.5.9"},
       {}},
      {"KVN4520, CPU mode: a CPU IPv6 rule it has no table for",
       {"10.0.5.1", "KVN4520", "write-51", "read-51"},
       kLab,
       0,
       kCpuProfileMode,
       {{StagingKind::kCpuEthernetRules, {cpuEthernet}},
        {StagingKind::kCpuIpv6Rules, {{"3", "7", "1", "", "", "", "2", "4", "1-3"}}}},
       {},
       "Fail",
       {cpu + "1.1.4.1.7", cpu + "1.1.8.1.7", cpu + "1.1.9.1.7", cpu + "1.1.10.1.7"},
       {cpu + "1.1.10.1.7"},
       {cpu + "4.1.8.3.7"}},
      {"KVN4420-10: the second of three rules unanswered",
       {"10.0.8.1", "KVN4420-10", "write-81", "read-81"},
       kEdge,
       0,
       kAccessProfileMode,
       {{StagingKind::kEthernetRules, {ethernetRule("2"), ethernetRule("3"), ethernetRule("4")}}},
       {r + "1.1.15.1.3"},
       "Fail",
       Joined({ethernetCells("1.2"), ethernetCells("1.4")}),
       {r + "1.1.15.1.2", r + "1.1.15.1.4"},
       {r + "1.1.15.1.3"}},
  };
  for (const ApplyCase& c : cases)
    ExpectApply(c, kRuleConfirmPage);
  ExpectNoUiErrors();
}

// KVN4520's CPU packet content rule page takes access IDs up to 200: such a
// rule, entered on the page, reaches the switch as entered.
TEST_F(RuleApplyPage, AnAccessIdTheRulePageTookIsWritten) {
  constexpr int kAccessId = 247;
  constexpr int kAdd = 328;
  constexpr int kPorts = 250;
  constexpr int kWindowBox = 249;   // offset 64-79
  constexpr int kWindowPart = 266;  // its third 8 digits
  const SwitchOfModel kvn4520 = {"10.0.5.1", "KVN4520", "write-51", "read-51"};
  Load({kvn4520});
  // The switch holds CPU packet content profile 4, the one the rule is for.
  agent_->Find(kvn4520.ip)
      ->Put(platform::snmp::ParseOid("1.3.6.1.4.1.171.12.9.4.3.1.7.4").value(),
            {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio2));  // CPU ACL
    ASSERT_TRUE(run.PressNext());
    SheetOf(run).State().m_strPacketProfileId = "4";
    ASSERT_TRUE(SheetOf(run).SetActivePage(kPacketRulePage));
    run.Pump();
    ASSERT_TRUE(run.ClickButton(kWindowBox));
    ASSERT_TRUE(run.TypeText(kAccessId, "150"));
    ASSERT_TRUE(run.TypeText(kPorts, "24"));
    ASSERT_TRUE(run.TypeText(kWindowPart, "FFFFFFFF"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kRuleConfirmPage);
    ASSERT_EQ(run.ListRows(kRuleList).size(), 1u);
    ASSERT_TRUE(run.ClickButton(kApplyButton));
    EXPECT_EQ(run.ListRows(kDeviceStatusList), (Rows{{kvn4520.ip, "KVN4520", "Succeed"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  const std::string rule = "1.3.6.1.4.1.171.12.9.5.3.1.";
  const MemorySwitch& sw = *agent_->Find(kvn4520.ip);
  EXPECT_EQ(SetOids(sw),
            (std::vector<std::string>{rule + "7.4.150", rule + "8.4.150", rule + "9.4.150",
                                      rule + "10.4.150", "1.3.6.1.4.1.171.12.1.2.6.0"}));
  EXPECT_TRUE(sw.Get(platform::snmp::ParseOid(rule + "10.4.150").value()));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
