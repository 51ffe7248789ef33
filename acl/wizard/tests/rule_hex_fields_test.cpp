// A short hex text typed into a rule page is the number typed: each field is
// staged with all its digits, a window word by word, and reaches the switch
// as those bytes. Each case types one rule on its page, stages it with Next,
// and applies it from the rule confirmation page to a switch of the
// in-memory agent loaded with the model's tables; the test reads the bytes
// of the field's column in the switch's SET log.
#include <optional>
#include <string>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_tables.h"
#include "acl/wizard/tests/rule_page_fixture.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

constexpr const char* kSwitch = "10.0.5.1";
constexpr int kAccessId = 246;
constexpr int kPorts = 248;
constexpr int kAddButton = 328;
constexpr int kIpv4AddButton = 343;

// The packet content rule page's own ids.
constexpr int kPacketAccessId = 247;
constexpr int kPacketPorts = 250;
constexpr int kRowBox = 243;  // the first row of the grid
constexpr int kGrid[4] = {308, 309, 310, 254};

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values)
    bytes.push_back(static_cast<char>(value));
  return bytes;
}

std::string Zeros(std::size_t count) {
  return std::string(count, '\0');
}

class RuleHexFields : public RulePageTest {};

TEST_F(RuleHexFields, AShortHexTextGoesOutAsTheNumberTyped) {
  struct Case {
    const char* name;
    const char* model;
    int mode;
    AclPage page;
    std::vector<int> boxes;
    Fields fields;  // besides the access ID and the ports
    RuleTable table;
    int column;  // of the rule table, which receives the field
    std::string bytes;
  };
  const int A = kAccessProfileMode;
  const int C = kCpuProfileMode;
  const Case cases[] = {
      {"Ethernet type",
       "KVN4520",
       A,
       kEthernetRulePage,
       {},
       {{275, "800"}},
       RuleTable::kEthernet,
       7,
       Bytes({0x08, 0x00})},
      {"Ethernet type with blanks, CPU",
       "KVN4520",
       C,
       kEthernetRulePage,
       {},
       {{275, " 86"}},
       RuleTable::kEthernet,
       7,
       Bytes({0x00, 0x86})},
      {"user mask",
       "KVN4520",
       A,
       kIpv4RulePage,
       {},
       {{247, "FF"}},
       RuleTable::kIpv4,
       14,
       Bytes({0, 0, 0, 0xFF})},
      {"user mask of 20 bytes: the word typed first",
       "KRT4210",
       A,
       kIpv4RulePage,
       {},
       {{247, "ff"}},
       RuleTable::kIpv4,
       14,
       Bytes({0, 0, 0, 0xFF}) + Zeros(16)},
      {"flow label",
       "KVN4520",
       A,
       kIpv6RulePage,
       {},
       {{347, "1"}},
       RuleTable::kIpv6,
       4,
       Bytes({0, 0, 0, 1})},
      {"flow label with a blank, CPU",
       "KVN4620",
       C,
       kIpv6RulePage,
       {},
       {{347, " FF"}},
       RuleTable::kIpv6,
       4,
       Bytes({0, 0, 0, 0xFF})},
      {"chunk value",
       "KVN4420-10",
       A,
       kPacketRulePage,
       {kRowBox},
       {{kGrid[1], "FF"}},
       RuleTable::kPacket,
       4,
       Bytes({0, 0, 0, 0xFF})},
      {"item value",
       "KRT4110",
       A,
       kPacketRulePage,
       {kRowBox},
       {{kGrid[3], "FF"}},
       RuleTable::kPacket,
       10,
       Bytes({0, 0, 0, 0xFF})},
      {"window with a short word",
       "KRT4210",
       A,
       kPacketRulePage,
       {kRowBox},
       {{kGrid[0], "11111111"}, {kGrid[1], "22"}, {kGrid[2], "33333333"}, {kGrid[3], "44444444"}},
       RuleTable::kPacket,
       3,
       Bytes({0x11, 0x11, 0x11, 0x11, 0, 0, 0, 0x22, 0x33, 0x33, 0x33, 0x33, 0x44, 0x44, 0x44,
              0x44})},
      {"CPU window with an empty word",
       "KVN4520",
       C,
       kPacketRulePage,
       {kRowBox},
       {{kGrid[0], "1"}, {kGrid[1], ""}, {kGrid[2], " 3"}, {kGrid[3], "4"}},
       RuleTable::kPacket,
       3,
       Bytes({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({{kSwitch, c.model, "write-51", "read-51"}});
    const AclMode mode = c.mode == A ? AclMode::kAccess : AclMode::kCpu;
    RuleOidTable oids;
    ASSERT_TRUE(LoadRuleOids(mode, c.model, oids));
    const std::string oid = oids.OfColumn(c.table, c.column) + ".5.3";
    // The switch holds profile 5 of the rule's type, which the rule is for.
    const std::optional<std::string> profileStatus =
        ProfileStatusColumn(mode, c.model, ProfileTypeOf(c.table));
    ASSERT_TRUE(profileStatus);
    agent_->Find(kSwitch)->Put(platform::snmp::ParseOid(*profileStatus + ".5").value(),
                               {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
    Run(kLab, [&](ModalDriver& run) {
      ChooseSwitch(run, c.model, c.mode);
      ACLWizardState& state = SheetOf(run).State();
      state.m_strEthProfile = {"5", "1", "4", "1", "1"};
      state.m_strIpv4Profile = {"5", "1", "4", "1", "6", "1", "1", "1", "1", "1", "1"};
      state.m_strIpv6Profile = {"5", "1", "1", "4"};
      state.m_strPacketProfileId = "5";
      OpenRulePage(run, c.page);
      const bool packet = c.page == kPacketRulePage;
      Type(run,
           {{packet ? kPacketAccessId : kAccessId, "3"}, {packet ? kPacketPorts : kPorts, "1"}});
      for (const int box : c.boxes)
        ASSERT_TRUE(run.ClickButton(box)) << box;
      Type(run, c.fields);
      ASSERT_TRUE(run.ClickButton(c.page == kIpv4RulePage ? kIpv4AddButton : kAddButton));
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kRuleConfirmPage);
      ASSERT_TRUE(run.ClickButton(kApplyButton));
      EXPECT_TRUE(run.PressCancel());
    });
    std::vector<std::string> sent;
    for (const auto& set : agent_->Find(kSwitch)->SetLog()) {
      if (platform::snmp::FormatOid(set.binding.oid) == oid)
        sent.push_back(set.binding.value.bytes);
    }
    EXPECT_EQ(sent, std::vector<std::string>{c.bytes}) << oid;
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
