// The profile and the rule apply against two simulated switches on
// loopback, through the network: the second refuses a column the staged row
// writes. The first gets every column of the row, then the save, and
// succeeds; the refusing one fails and is not asked to save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acl/models/rule_tables.h"
#include "acl/switch/profile_apply.h"
#include "acl/switch/rule_apply.h"
#include "platform/snmp/network_transport.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using testing_switches::SetRecord;

struct RefusingSwitchCase {
  const char* first;   // loopback addresses of the two switches
  const char* second;  // (distinct per case: the cases may run at once)
  std::string refusedOid;
  // The apply of the case's staged row to `devices`: their statuses.
  std::function<std::vector<std::string>(const std::vector<ApplyTarget>& devices)> apply;
  std::vector<SetRecord> firstLog;  // the row's columns in order, then the save
  std::string saveOid;
};

constexpr const char* kModel = "KVN4520";

RefusingSwitchCase ProfileCase() {
  // Profile 5 on Ethernet: every column.
  const std::string column = "1.3.6.1.4.1.171.12.9.2.1.1.";
  const std::string save = "1.3.6.1.4.1.171.12.1.2.6.0";
  return {"127.0.0.122",
          "127.0.0.123",
          column + "3.5",
          [](const std::vector<ApplyTarget>& devices) {
            PendingLists lists;
            lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {
                {"5", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4"}};
            return ApplyProfiles(AclMode::kAccess, kModel, lists, devices, {});
          },
          {
              {column + "2.5", "INTEGER", "1"},
              {column + "3.5", "INTEGER", "3"},
              {column + "4.5", "OCTET STRING", "001122AABBCC"},
              {column + "5.5", "OCTET STRING", "FFFFFFFFFFFF"},
              {column + "6.5", "INTEGER", "1"},
              {column + "7.5", "INTEGER", "2"},
              {column + "8.5", "INTEGER", "4"},
              {save, "INTEGER", "5"},
          },
          save};
}

RefusingSwitchCase RuleCase() {
  RuleOidTable oids;
  EXPECT_TRUE(LoadRuleOids(AclMode::kAccess, kModel, oids));
  const auto save = RuleSaveConfigurationOf(kModel);
  EXPECT_TRUE(save);
  const std::string saveOid = save ? std::string(save->oid) : std::string();
  const std::string saveValue = save ? std::string(save->value) : std::string();
  const auto cell = [&](int column) {
    return oids.OfColumn(RuleTable::kEthernet, column) + ".2.3";
  };
  // Ports 1 to 3 are the three high bits of the first of 96 bytes.
  const std::string ports = "E0" + std::string(190, '0');
  return {"127.0.0.124",
          "127.0.0.125",
          cell(5),
          [](const std::vector<ApplyTarget>& devices) {
            // Profile 2 (an Ethernet profile both switches hold), access ID
            // 3 (a rule neither holds): source MAC, the empty-MAC placeholder
            // as the destination, Ethernet type 0800, permit, ports 1 to 3, Rx
            // rate 100.
            PendingRuleLists lists;
            lists[static_cast<std::size_t>(RuleTable::kEthernet)] = {
                {"2", "3", "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "", "2", "2",
                 "1-3", "4", "", "100"}};
            return ApplyRules(AclMode::kAccess, kModel, lists, devices, {});
          },
          {
              {cell(4), "OCTET STRING", "001122AABBCC"},
              {cell(5), "OCTET STRING", "000000000000"},
              {cell(7), "OCTET STRING", "0800"},
              {cell(8), "INTEGER", "2"},
              {cell(13), "INTEGER", "2"},
              {cell(14), "OCTET STRING", ports},
              {cell(16), "INTEGER", "4"},
              {cell(15), "INTEGER", "100"},
              {saveOid, "INTEGER", saveValue},
          },
          saveOid};
}

// A case is made when its test runs (the rule case reads the model's tables).
struct CaseMaker {
  const char* name;
  RefusingSwitchCase (*make)();
};

class RefusingSwitchTest : public ::testing::TestWithParam<CaseMaker> {};

TEST_P(RefusingSwitchTest, TheRefusingSwitchFailsWithoutASaveTheOtherSucceeds) {
  const RefusingSwitchCase c = GetParam().make();
  const std::uint16_t port = testing_switches::FreeSwitchPort({c.first, c.second});
  ASSERT_NE(port, 0);
  const std::string fixture = testing_switches::FixturePath(kModel);
  testing_switches::SimulatedSwitch first(c.first, port, fixture);
  testing_switches::SimulatedSwitch second(c.second, port, fixture,
                                           {.refusedOids = {c.refusedOid}});
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();
  platform::snmp::ScopedTransport transport(
      std::make_shared<platform::snmp::NetworkTransport>(port));

  EXPECT_EQ(c.apply({{c.first, "private", "public"}, {c.second, "private", "public"}}),
            (std::vector<std::string>{"Succeed", "Fail"}));
  EXPECT_EQ(first.SetLog(), c.firstLog);
  const auto refused = second.SetLog();
  ASSERT_FALSE(refused.empty());
  for (const SetRecord& record : refused)
    EXPECT_NE(record.oid, c.saveOid) << "no save request";
}

INSTANTIATE_TEST_SUITE_P(ProfileAndRule, RefusingSwitchTest,
                         ::testing::Values(CaseMaker{"Profile", &ProfileCase},
                                           CaseMaker{"Rule", &RuleCase}),
                         [](const ::testing::TestParamInfo<CaseMaker>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace corvane
