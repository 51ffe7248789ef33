// The hand-off of the clicked profile to the rule pages: per type, the
// right list, the right matching row and the right columns in order.
#include "acl/wizard/rule_profile_handoff.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane::tests {
namespace {

// A data-list row whose cells read "<tag><column>", column 0 the ID.
std::vector<std::string> Row(const std::string& id, const std::string& tag, int columns) {
  std::vector<std::string> row{id};
  for (int c = 1; c < columns; ++c)
    row.push_back(tag + std::to_string(c));
  return row;
}

// Two rows of profile 7 per kind ("a" first, "b" second) and one of 8.
std::map<ProfileKind, DataRows> Lists() {
  std::map<ProfileKind, DataRows> lists;
  for (const auto& [kind, columns] :
       {std::pair{ProfileKind::kEthernet, 10}, std::pair{ProfileKind::kIpv4, 22},
        std::pair{ProfileKind::kIpv6, 9}}) {
    lists[kind] = {Row("8", "x", columns), Row("7", "a", columns), Row("7", "b", columns)};
  }
  return lists;
}

struct HandOffCase {
  const char* type;
  std::vector<std::string> ethernet;
  std::vector<std::string> ipv4;
  std::vector<std::string> ipv6;
  std::string packet;
};

TEST(RuleProfileHandOff, CopiesTheTypesColumnsFromItsMatchingRow) {
  const std::vector<std::string> noEthernet(5), noIpv4(11), noIpv6(4);
  const HandOffCase cases[] = {
      {"Ethernet", {"7", "a1", "a2", "a5", "a6"}, noIpv4, noIpv6, ""},
      // Several rows of one IPv4 profile: the last one is handed on.
      {"IPv4",
       noEthernet,
       {"7", "b1", "b2", "b5", "b6", "b7", "b8", "b9", "b10", "b13", "b15"},
       noIpv6,
       ""},
      {"IPv6", noEthernet, noIpv4, {"7", "a1", "a2", "a3"}, ""},
      // No lookup: the ID only.
      {"Packet Content", noEthernet, noIpv4, noIpv6, "7"},
  };
  const auto lists = Lists();
  for (const HandOffCase& c : cases) {
    SCOPED_TRACE(c.type);
    ACLWizardState state;
    EXPECT_TRUE(HandOffRuleProfile(
        c.type, "7", [&](ProfileKind kind) { return lists.at(kind); }, state));
    EXPECT_EQ(std::vector(state.m_strEthProfile.begin(), state.m_strEthProfile.end()), c.ethernet);
    EXPECT_EQ(std::vector(state.m_strIpv4Profile.begin(), state.m_strIpv4Profile.end()), c.ipv4);
    EXPECT_EQ(std::vector(state.m_strIpv6Profile.begin(), state.m_strIpv6Profile.end()), c.ipv6);
    EXPECT_EQ(state.m_strPacketProfileId, c.packet);
  }
}

// Without a matching row, or for a text that is no type, the values of an
// earlier choice stay.
TEST(RuleProfileHandOff, WritesNothingWithoutAMatchingRowOrKnownType) {
  const auto lists = Lists();
  for (const auto& [type, id] :
       {std::pair{"Ethernet", "9"}, std::pair{"IPv4", "9"}, std::pair{"IPv6", "9"},
        std::pair{"ethernet", "7"}, std::pair{"", "7"}}) {
    SCOPED_TRACE(std::string(type) + " " + id);
    ACLWizardState state;
    state.m_strEthProfile[0] = "earlier";
    state.m_strIpv4Profile[0] = "earlier";
    state.m_strIpv6Profile[0] = "earlier";
    state.m_strPacketProfileId = "earlier";
    EXPECT_FALSE(HandOffRuleProfile(
        type, id, [&](ProfileKind kind) { return lists.at(kind); }, state));
    EXPECT_EQ(state.m_strEthProfile[0], "earlier");
    EXPECT_EQ(state.m_strIpv4Profile[0], "earlier");
    EXPECT_EQ(state.m_strIpv6Profile[0], "earlier");
    EXPECT_EQ(state.m_strPacketProfileId, "earlier");
  }
}

}  // namespace
}  // namespace corvane::tests
