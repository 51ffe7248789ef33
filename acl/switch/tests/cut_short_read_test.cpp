// Reads that end before the table does: an answer lost (as one holding a
// number wider than its field is), or a switch that answers nothing. The
// profile and rule readers hand on the rows read before the cut, read the
// later tables, and say that the read was not whole; a whole read says so
// too. The profile reader tells the first cut at once, before it reads the
// later tables, and once only. On a KVN4420-10 loaded with its model's tables: profiles 1 and 2
// (Ethernet), 3 (IPv4), 4 (IPv6), 5 (packet content); Ethernet rules 1.1
// and, copied for the test, 1.2.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acl/models/rule_tables.h"
#include "acl/switch/profile_readers.h"
#include "acl/switch/rule_readers.h"
#include "acl/switch/tests/lost_answers.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

constexpr const char* kIp = "10.0.23.1";
constexpr const char* kModel = "KVN4420-10";
const std::string kProfiles = "1.3.6.1.4.1.171.12.9.2.";
const std::string kEthernetRules = "1.3.6.1.4.1.171.12.9.3.1.1.";

struct Cut {
  const char* name;
  std::vector<std::string> lost;  // answers naming these objects are lost
  const char* community;          // "wrong": the switch answers nothing
  std::vector<std::string> read;  // the IDs read, in order ("cut": the cut told)
  bool whole;
};

class CutShortRead : public ::testing::Test {
 protected:
  // The switch, and a transport in front of it that loses `lost`.
  void Serve(const std::vector<std::string>& lost) {
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    platform::snmp::MemorySwitch& sw = agent_->AddSwitch(kIp);
    ASSERT_TRUE(sw.Load(testing_switches::FixturePath(kModel))) << sw.error();
    sw.SetCommunities("public", "private");
    // Rule 1.2, a copy of rule 1.1.
    for (int column = 1; column <= 40; ++column) {
      const std::string cell = kEthernetRules + std::to_string(column) + ".1.";
      std::optional<platform::snmp::Value> value =
          sw.Get(platform::snmp::ParseOid(cell + "1").value());
      if (!value)
        continue;
      if (column == 2)
        value->number = 2;
      sw.Put(platform::snmp::ParseOid(cell + "2").value(), *value);
    }
    transport_.reset();
    transport_.emplace(std::make_shared<LostAnswers>(agent_, lost));
  }

  std::shared_ptr<platform::snmp::MemoryAgent> agent_;
  std::optional<platform::snmp::ScopedTransport> transport_;
};

TEST_F(CutShortRead, TheProfileReaderHandsOnTheRowsBeforeTheCutAndSaysSo) {
  const Cut cuts[] = {
      {"every answer", {}, "public", {"1", "2", "3", "4", "5"}, true},
      {"the second Ethernet profile's answer is lost",
       {kProfiles + "1.1.1.2"},
       "public",
       {"1", "cut", "3", "4", "5"},
       false},
      {"the first Ethernet profile's answer is lost: neither is read",
       {kProfiles + "1.1.1.1"},
       "public",
       {"cut", "3", "4", "5"},
       false},
      {"two tables cut: told once",
       {kProfiles + "1.1.1.2", kProfiles + "4.1.1.4"},
       "public",
       {"1", "cut", "3", "5"},
       false},
      {"a switch that answers nothing", {}, "wrong", {"cut"}, false},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    Serve(c.lost);
    ProfileReadTarget target{.ip = kIp, .readCommunity = c.community};
    ASSERT_TRUE(LoadAclOids(AclOidPage::kModifyProfile, AclMode::kAccess, kModel, target.oids));
    std::vector<std::string> read;
    const bool whole = ReadProfiles(
        FindReaderPlan(ReaderPage::kModifyProfile, AclMode::kAccess, kModel).value(), target,
        [&](std::vector<ProfileRow>&& rows) {
          for (const ProfileRow& row : rows)
            read.push_back(row.summary.at(0));
          return true;
        },
        {}, [&] { read.push_back("cut"); });
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(whole, c.whole);
  }
}

TEST_F(CutShortRead, TheRuleReaderHandsOnTheRulesBeforeTheCutAndSaysSo) {
  const Cut cuts[] = {
      {"every answer", {}, "public", {"1.1", "1.2"}, true},
      {"the second rule's answer is lost", {kEthernetRules + "1.1.2"}, "public", {"1.1"}, false},
      {"a switch that answers nothing", {}, "wrong", {}, false},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    Serve(c.lost);
    RuleReadTarget target{.ip = kIp, .readCommunity = c.community, .profileId = "1"};
    ASSERT_TRUE(LoadModifyRuleOids(AclMode::kAccess, kModel, target.oids));
    std::vector<std::string> read;
    const bool whole =
        ReadRules(FindRuleReaderPlan(AclMode::kAccess, RuleTable::kEthernet, kModel).value(),
                  target, [&](std::vector<ReadRuleRow>&& rows) {
                    for (const ReadRuleRow& row : rows)
                      read.push_back(row.index);
                  });
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(whole, c.whole);
  }
}

}  // namespace
}  // namespace corvane::tests
