// The apply against two simulated switches on loopback, through the network:
// the second refuses a column the first row writes.
#include <gtest/gtest.h>

#include <memory>

#include "acl/switch/profile_apply.h"
#include "platform/snmp/network_transport.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using testing_switches::SetRecord;

// Both switches listen on one port at two loopback addresses; FreeSwitchPort returns 0 when none
// is free for both.
TEST(ProfileApplySwitches, TheRefusingSwitchFailsWithoutASaveTheOtherSucceeds) {
  constexpr const char* kFirst = "127.0.0.122";
  constexpr const char* kSecond = "127.0.0.123";
  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirst, kSecond});
  ASSERT_NE(port, 0);
  const std::string fixture = testing_switches::FixturePath("KVN4520");
  testing_switches::SimulatedSwitch first(kFirst, port, fixture);
  // The second switch refuses column 3 of profile 5 in the Ethernet profile table, a cell the row
  // writes.
  testing_switches::SimulatedSwitch second(kSecond, port, fixture,
                                           {.refusedOids = {"1.3.6.1.4.1.171.12.9.2.1.1.3.5"}});
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();
  // NetworkTransport sends real SNMP packets to that port rather than going through the in-memory
  // agent.
  platform::snmp::ScopedTransport transport(
      std::make_shared<platform::snmp::NetworkTransport>(port));

  PendingLists lists;
  lists[static_cast<std::size_t>(ProfileList::kEthernet)] = {
      {"5", "1", "3", "001122AABBCC", "FFFFFFFFFFFF", "1", "2", "4"}};
  const std::vector<ApplyTarget> devices = {{kFirst, "private"}, {kSecond, "private"}};

  // Statuses follow the order of `devices`: the first switch succeeds, the second fails.
  EXPECT_EQ(ApplyProfiles(AclMode::kAccess, "KVN4520", lists, devices, nullptr),
            (std::vector<std::string>{"Succeed", "Fail"}));

  // Columns 2 to 8 of row 5 in the order they are sent, followed by the save object set to 5.
  const std::string column = "1.3.6.1.4.1.171.12.9.2.1.1.";
  const std::vector<SetRecord> row = {
      {column + "2.5", "INTEGER", "1"},
      {column + "3.5", "INTEGER", "3"},
      {column + "4.5", "OCTET STRING", "001122AABBCC"},
      {column + "5.5", "OCTET STRING", "FFFFFFFFFFFF"},
      {column + "6.5", "INTEGER", "1"},
      {column + "7.5", "INTEGER", "2"},
      {column + "8.5", "INTEGER", "4"},
  };
  std::vector<SetRecord> expected = row;
  expected.push_back({"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "5"});
  EXPECT_EQ(first.SetLog(), expected);
  // The second switch did receive SETs before the refusal, but none of them is the save.
  const auto refused = second.SetLog();
  ASSERT_FALSE(refused.empty());
  for (const SetRecord& record : refused)
    EXPECT_NE(record.oid, "1.3.6.1.4.1.171.12.1.2.6.0") << "no save request";
}

}  // namespace
}  // namespace corvane
