// What a switch is asked before a rule goes there, held against the
// simulated switches' fixtures: for every writer of every model in both
// modes, the profile table of the rule's type (per type: KRT4210's older
// tables, the chunk or offset packet content table, the CPU tables) and the
// column the writer sends the status to. Each fixture holds, in each rule
// table, the rule at access ID 1 of the profile of that table's type.
#include "acl/switch/rule_use.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "acl/models/profile_tables.h"
#include "acl/switch/tests/fixture_switches.h"
#include "platform/snmp/network_transport.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using tests::FixtureRuleProfile;

constexpr AclMode kModes[] = {AclMode::kAccess, AclMode::kCpu};

// A profile the fixture holds in a table of another type only.
const char* ProfileOfAnotherType(AclMode mode, RuleTable table) {
  if (table != RuleTable::kEthernet)
    return "1";
  return mode == AclMode::kAccess ? "3" : "2";
}

// The fixtures' profile tables left empty: every CPU packet content table,
// and KRT4310's IPv6 table.
bool FixtureHoldsProfile(AclMode mode, std::string_view model, RuleTable table) {
  if (table == RuleTable::kPacket && mode == AclMode::kCpu)
    return false;
  return !(table == RuleTable::kIpv6 && mode == AclMode::kAccess && model == "KRT4310");
}

TEST(RuleUse, EachWriterAsksItsTypesProfileTableAndItsOwnStatusColumn) {
  const auto agent = std::make_shared<platform::snmp::MemoryAgent>();
  platform::snmp::ScopedTransport transport(agent);
  int switches = 0;
  for (const std::string_view model : kAclModels) {
    const std::string ip = "10.25.0." + std::to_string(++switches);
    platform::snmp::MemorySwitch& sw = agent->AddSwitch(ip);
    ASSERT_TRUE(sw.Load(testing_switches::FixturePath(std::string(model)))) << sw.error();
    for (const AclMode mode : kModes) {
      RuleOidTable oids;
      ASSERT_TRUE(LoadRuleOids(mode, model, oids));
      for (const RuleWriterId writer : RuleWritersOf(mode, model)) {
        const RuleTable table = ListOf(writer);
        SCOPED_TRACE(std::string(model) + (mode == AclMode::kAccess ? " access " : " CPU ") +
                     "table " + std::to_string(static_cast<int>(table)));
        const bool held = FixtureHoldsProfile(mode, model, table);
        const auto ask = [&](const char* profileId, const char* accessId) {
          const auto question = RuleUseQuestionOf(mode, model, writer, {profileId, accessId}, oids);
          EXPECT_TRUE(question);
          return question ? AskRuleUse(ip, "public", *question) : RuleUse::kUnclear;
        };
        EXPECT_EQ(ask(FixtureRuleProfile(mode, table), "1"),
                  held ? RuleUse::kRuleHeld : RuleUse::kNoProfile)
            << "the fixture's rule";
        EXPECT_EQ(ask(FixtureRuleProfile(mode, table), "2"),
                  held ? RuleUse::kFree : RuleUse::kNoProfile)
            << "a rule it lacks";
        EXPECT_EQ(ask(ProfileOfAnotherType(mode, table), "1"), RuleUse::kNoProfile)
            << "a profile of another type at the ID";
      }
    }
  }
}

// The same questions of a v1 agent on loopback, whose GET of a cell it
// lacks answers the column's default: a rule absent is told by the status
// column's next object, past its (profile ID, access ID) index. KRT4210
// keeps its rules in tables under the prefix the other models keep their
// profiles under.
TEST(RuleUse, ASimulatedSwitchTellsARuleItHoldsFromOneItLacks) {
  constexpr const char* kIp = "127.0.0.126";
  const std::uint16_t port = testing_switches::FreeSwitchPort({kIp});
  ASSERT_NE(port, 0);
  testing_switches::SimulatedSwitch sw(kIp, port, testing_switches::FixturePath("KRT4210"));
  ASSERT_TRUE(sw.ok()) << sw.error();
  platform::snmp::ScopedTransport transport(
      std::make_shared<platform::snmp::NetworkTransport>(port));
  RuleOidTable oids;
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KRT4210", oids));
  const struct {
    RuleWriterId writer;
    RuleRow row;
    RuleUse use;
  } cases[] = {
      {RuleWriterId::kEthernet, {"1", "1"}, RuleUse::kRuleHeld},
      {RuleWriterId::kEthernet, {"1", "2"}, RuleUse::kFree},
      {RuleWriterId::kEthernet, {"2", "1"}, RuleUse::kFree},
      {RuleWriterId::kEthernet, {"3", "1"}, RuleUse::kNoProfile},
      {RuleWriterId::kOffsetWindow, {"5", "1"}, RuleUse::kRuleHeld},
      {RuleWriterId::kOffsetWindow, {"5", "9"}, RuleUse::kFree},
      {RuleWriterId::kIpv4Krt4210, {"5", "1"}, RuleUse::kNoProfile},
  };
  for (const auto& c : cases) {
    const auto question = RuleUseQuestionOf(AclMode::kAccess, "KRT4210", c.writer, c.row, oids);
    ASSERT_TRUE(question);
    EXPECT_EQ(AskRuleUse(kIp, "public", *question), c.use)
        << question->profileStatusOid << " " << question->ruleStatusOid;
  }
  EXPECT_TRUE(sw.SetLog().empty()) << "a question writes nothing";
}

}  // namespace
}  // namespace corvane
