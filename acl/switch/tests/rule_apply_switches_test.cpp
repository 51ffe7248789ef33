// The rule apply against two simulated switches on loopback, through the
// network: the second refuses a column the staged rule writes.
#include <gtest/gtest.h>

#include <memory>

#include "acl/switch/rule_apply.h"
#include "acl/models/rule_tables.h"
#include "platform/snmp/network_transport.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using testing_switches::SetRecord;

TEST(RuleApplySwitches, TheRefusingSwitchFailsWithoutASaveTheOtherSucceeds) {
  constexpr const char* kFirst = "127.0.0.124";
  constexpr const char* kSecond = "127.0.0.125";
  RuleOidTable oids;
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KVN4520", oids));
  const auto save = RuleSaveConfigurationOf("KVN4520");
  ASSERT_TRUE(save);
  const auto cell = [&](int column) { return oids.OfColumn(RuleTable::kEthernet, column) + ".5.3"; };

  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirst, kSecond});
  ASSERT_NE(port, 0);
  const std::string fixture = testing_switches::FixturePath("KVN4520");
  testing_switches::SimulatedSwitch first(kFirst, port, fixture);
  testing_switches::SimulatedSwitch second(kSecond, port, fixture, {.refusedOids = {cell(5)}});
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();
  platform::snmp::ScopedTransport transport(
      std::make_shared<platform::snmp::NetworkTransport>(port));

  // Profile 5, access ID 3: source MAC, the empty-MAC placeholder as the
  // destination, Ethernet type 0800, permit, ports 1 to 3, Rx rate 100.
  PendingRuleLists lists;
  lists[static_cast<std::size_t>(RuleTable::kEthernet)] = {
      {"5", "3", "", "001122AABBCC", "00.00.00.00.00.00", "", "0800", "2", "", "2", "2", "1-3",
       "4", "", "100"}};
  const std::vector<ApplyTarget> devices = {{kFirst, "private"}, {kSecond, "private"}};

  EXPECT_EQ(ApplyRules(AclMode::kAccess, "KVN4520", lists, devices, nullptr),
            (std::vector<std::string>{"Succeed", "Fail"}));

  // Ports 1 to 3 are the three high bits of the first of 96 bytes.
  const std::string ports = "E0" + std::string(190, '0');
  const std::vector<SetRecord> expected = {
      {cell(4), "OCTET STRING", "001122AABBCC"},
      {cell(5), "OCTET STRING", "000000000000"},
      {cell(7), "OCTET STRING", "0800"},
      {cell(8), "INTEGER", "2"},
      {cell(13), "INTEGER", "2"},
      {cell(14), "OCTET STRING", ports},
      {cell(16), "INTEGER", "4"},
      {cell(15), "INTEGER", "100"},
      {std::string(save->oid), "INTEGER", std::string(save->value)},
  };
  EXPECT_EQ(first.SetLog(), expected);
  const auto refused = second.SetLog();
  ASSERT_FALSE(refused.empty());
  for (const SetRecord& record : refused)
    EXPECT_NE(record.oid, std::string(save->oid)) << "no save request";
}

}  // namespace
}  // namespace corvane
