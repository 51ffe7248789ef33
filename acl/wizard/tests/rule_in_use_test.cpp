// No rule a chosen switch holds is created over, and no rule goes under a
// profile a chosen switch lacks, played through the pages a person uses:
// two KVN4520 (each holding Ethernet profiles 1 and 2, IPv4 3, IPv6 4 and
// the Ethernet rule 1.1), "Create Rule", the profile clicked on the rule
// profile page (it lists the first switch's), an Ethernet rule with an
// access ID and port 3, Apply. Each switch is asked before the rule goes
// there; one that holds the rule, or no Ethernet profile at its ID, gets
// nothing of it, fails and is named with the reason. Each switch's SET log
// and what it holds afterwards are read, on a switch that takes the re-create
// of a row it holds and on one that refuses it.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "acl/switch/profile_readers.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using platform::snmp::Value;
using platform::snmp::ValueKind;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kFirst = "10.0.5.1";
constexpr const char* kSecond = "10.0.5.2";
constexpr const char* kModel = "KVN4520";
// The Ethernet rule page.
constexpr int kAccessId = 246;
constexpr int kPorts = 248;
constexpr int kAddRule = 328;
// The rule confirmation page.

const std::string kEthernetProfiles = "1.3.6.1.4.1.171.12.9.2.1.1.";
const std::string kIpv4Profiles = "1.3.6.1.4.1.171.12.9.2.2.1.";
// KVN4520's Ethernet rules keep their row status in column 16.
const std::string kEthernetRules = "1.3.6.1.4.1.171.12.9.3.1.1.";
constexpr int kRuleColumns = 17;

constexpr const char* kWithheldHead =
    "These rules were not created on the switches named, and those switches were not saved:";

platform::snmp::Oid O(const std::string& text) {
  return platform::snmp::ParseOid(text).value();
}

// Cells 1 to `columns` of the row at `index` of the table at `table` (an
// entry OID and a point), as text: "-" for a cell the switch lacks, else
// the value's kind, number and bytes in hex.
std::vector<std::string> Cells(const MemorySwitch& sw, const std::string& table, int columns,
                               const std::string& index) {
  std::vector<std::string> cells;
  for (int c = 1; c <= columns; ++c) {
    const std::optional<Value> value = sw.Get(O(table + std::to_string(c) + "." + index));
    if (!value) {
      cells.emplace_back("-");
      continue;
    }
    std::string text =
        std::to_string(static_cast<int>(value->kind)) + " " + std::to_string(value->number) + " ";
    for (const char byte : value->bytes) {
      constexpr std::string_view kDigits = "0123456789ABCDEF";
      text += kDigits[static_cast<unsigned char>(byte) >> 4];
      text += kDigits[static_cast<unsigned char>(byte) & 0xF];
    }
    cells.push_back(std::move(text));
  }
  return cells;
}

// The row at `to`, a copy of the one at `from` of the same table (its index
// cells, columns 1 and 2, as its own index says).
void CopyRow(MemorySwitch& sw, const std::string& table, int columns, const std::string& from,
             const std::vector<int>& to) {
  std::string index;
  for (const int arc : to)
    index += (index.empty() ? "" : ".") + std::to_string(arc);
  for (int c = 1; c <= columns; ++c) {
    std::optional<Value> value = sw.Get(O(table + std::to_string(c) + "." + from));
    if (!value)
      continue;
    if (static_cast<std::size_t>(c) <= to.size())
      value->number = to[static_cast<std::size_t>(c - 1)];
    sw.Put(O(table + std::to_string(c) + "." + index), *value);
  }
}

// What the second switch holds besides the fixture.
enum class SecondHolds {
  kFixture,
  kTheRule,               // the rule, a copy of its rule 1.1
  kNoProfile,             // no profile at the rule's ID (the first holds an Ethernet one)
  kAnIpv4Profile,         // an IPv4 profile at the rule's ID (the first an Ethernet one)
  kAStatusOfAnotherKind,  // an OCTET STRING where the rule's status would be
  kAnotherReadCommunity,  // the console's read community is not the switch's
};

struct Case {
  const char* name;
  const char* profileId;
  const char* accessId;
  SecondHolds second;
  bool strict;  // the switches refuse createAndGo of a rule they hold
  Rows statuses;
  std::vector<std::string> lines;  // the message's lines; none: no message
  bool firstTakes;                 // the first switch takes the rule and the save
  bool secondTakes;
  bool applyTwice = false;  // a second press: both hold the rule then
};

class RuleInUse : public AclWizardTest {
 protected:
  void Prepare(const Case& c) {
    ResetAgent();
    Load({{kFirst, kModel, "write-51", "read-51"}, {kSecond, kModel, "write-52", "read-52"}});
    MemorySwitch& first = *agent_->Find(kFirst);
    MemorySwitch& second = *agent_->Find(kSecond);
    const int profile = std::stoi(c.profileId);
    const int access = std::stoi(c.accessId);
    if (c.strict) {
      first.RefuseRecreation(O(kEthernetRules + "16"));
      second.RefuseRecreation(O(kEthernetRules + "16"));
    }
    switch (c.second) {
      case SecondHolds::kFixture:
        break;
      case SecondHolds::kTheRule:
        CopyRow(second, kEthernetRules, kRuleColumns, "1.1", {profile, access});
        break;
      case SecondHolds::kNoProfile:
        CopyRow(first, kEthernetProfiles, 10, "1", {profile});
        break;
      case SecondHolds::kAnIpv4Profile:
        CopyRow(first, kEthernetProfiles, 10, "1", {profile});
        CopyRow(second, kIpv4Profiles, 22, "3", {profile});
        break;
      case SecondHolds::kAStatusOfAnotherKind:
        second.Put(O(kEthernetRules + "16." + c.profileId + "." + c.accessId),
                   {.kind = ValueKind::kOctetString, .bytes = "1"});
        break;
      case SecondHolds::kAnotherReadCommunity:
        second.SetCommunities("read-other", "write-52");
        break;
    }
  }

  // "Create Rule" on both switches, the rule of the case entered and staged,
  // then Apply (twice where the case says).
  void ApplyRule(const Case& c) {
    Run(kLab, [&](ModalDriver& run) {
      ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
      ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(run.ClickButton(kChoiceRadio1));  // access profile ACL
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(run.ClickButton(kChoiceRadio2));  // "Create Rule"
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kRuleProfilePage);
      const int profile = RowOf(run, kSummaryList, {c.profileId, "Ethernet"});
      ASSERT_GE(profile, 0) << "the first switch's Ethernet profile " << c.profileId;
      ASSERT_TRUE(run.ClickListCell(kSummaryList, profile, 0));
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kEthernetRulePage);
      ASSERT_TRUE(run.TypeText(kAccessId, c.accessId));
      ASSERT_TRUE(run.TypeText(kPorts, "3"));
      ASSERT_TRUE(run.ClickButton(kAddRule));
      ASSERT_TRUE(run.PressNext());
      ASSERT_EQ(run.ActiveIndex(), kRuleConfirmPage);
      if (c.applyTwice) {
        ASSERT_TRUE(run.ClickButton(kApplyButton));
        EXPECT_EQ(run.ListRows(kDeviceStatusList),
                  (Rows{{kFirst, kModel, "Succeed"}, {kSecond, kModel, "Succeed"}}));
        EXPECT_TRUE(ui_.MessageTexts().empty());
      }
      if (!c.lines.empty())
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.ClickButton(kApplyButton));
      EXPECT_EQ(run.ListRows(kDeviceStatusList), c.statuses);
      std::string message = kWithheldHead;
      for (const std::string& line : c.lines)
        message += "\n\n" + line;
      EXPECT_EQ(ui_.MessageTexts(),
                c.lines.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
  }
};

TEST_F(RuleInUse, ARuleGoesOnlyWhereTheSwitchHoldsItsProfileAndLacksIt) {
  const Rows bothFail = {{kFirst, kModel, "Fail"}, {kSecond, kModel, "Fail"}};
  const Rows secondFails = {{kFirst, kModel, "Succeed"}, {kSecond, kModel, "Fail"}};
  const auto held = [](const char* ip, const char* index) {
    return std::string(ip) + ":\n- profile " + index + " (Ethernet): the switch holds this rule";
  };
  const std::string noProfile =
      "10.0.5.2:\n- profile 5, access ID 1 (Ethernet): the switch holds no Ethernet profile with "
      "this ID";
  std::vector<Case> cases;
  for (const bool strict : {false, true}) {
    cases.push_back({"a rule both switches hold",
                     "1",
                     "1",
                     SecondHolds::kFixture,
                     strict,
                     bothFail,
                     {held(kFirst, "1, access ID 1"), held(kSecond, "1, access ID 1")},
                     false,
                     false});
    cases.push_back({"a rule only the second holds",
                     "1",
                     "2",
                     SecondHolds::kTheRule,
                     strict,
                     secondFails,
                     {held(kSecond, "1, access ID 2")},
                     true,
                     false});
  }
  cases.push_back({"a profile the second lacks",
                   "5",
                   "1",
                   SecondHolds::kNoProfile,
                   false,
                   secondFails,
                   {noProfile},
                   true,
                   false});
  cases.push_back({"a profile the second holds as an IPv4 profile",
                   "5",
                   "1",
                   SecondHolds::kAnIpv4Profile,
                   false,
                   secondFails,
                   {noProfile},
                   true,
                   false});
  cases.push_back(
      {"an answer that does not say",
       "1",
       "2",
       SecondHolds::kAStatusOfAnotherKind,
       false,
       secondFails,
       {"10.0.5.2:\n- profile 1, access ID 2 (Ethernet): the switch's answer did not say "
        "whether it holds this rule and its profile"},
       true,
       false});
  cases.push_back({"the second does not answer the question",
                   "1",
                   "2",
                   SecondHolds::kAnotherReadCommunity,
                   false,
                   secondFails,
                   {},
                   true,
                   false});
  cases.push_back({"a second press finds the rule the first made held",
                   "1",
                   "2",
                   SecondHolds::kFixture,
                   true,
                   bothFail,
                   {held(kFirst, "1, access ID 2"), held(kSecond, "1, access ID 2")},
                   true,
                   true,
                   true});

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.strict ? ", strict" : ", lenient"));
    Prepare(c);
    const std::string index = std::string(c.profileId) + "." + c.accessId;
    const MemorySwitch& first = *agent_->Find(kFirst);
    const MemorySwitch& second = *agent_->Find(kSecond);
    const auto firstBefore = Cells(first, kEthernetRules, kRuleColumns, index);
    const auto secondBefore = Cells(second, kEthernetRules, kRuleColumns, index);
    ApplyRule(c);

    for (const auto& [sw, takes, before] : {std::tuple{&first, c.firstTakes, firstBefore},
                                            std::tuple{&second, c.secondTakes, secondBefore}}) {
      const std::vector<std::string> sets = SetOids(*sw);
      if (!takes) {
        EXPECT_TRUE(sets.empty()) << "nothing of the rule, and no save";
        EXPECT_EQ(Cells(*sw, kEthernetRules, kRuleColumns, index), before)
            << "the switch holds what it held";
        continue;
      }
      ASSERT_GE(sets.size(), 2u);
      EXPECT_EQ(sets.back(), kSaveOid);
      for (std::size_t k = 0; k + 1 < sets.size(); ++k)
        EXPECT_TRUE(sets[k].starts_with(kEthernetRules) && sets[k].ends_with("." + index))
            << sets[k];
      EXPECT_EQ(std::count(sets.begin(), sets.end(), kSaveOid), 1) << "one apply took the rule";
      const std::optional<Value> status = sw->Get(O(kEthernetRules + "16." + index));
      ASSERT_TRUE(status) << "the switch holds the rule";
      EXPECT_EQ(status->number, 1) << "active";
      const std::optional<Value> ports = sw->Get(O(kEthernetRules + "14." + index));
      ASSERT_TRUE(ports);
      EXPECT_EQ(ports->bytes.substr(0, 1), "\x20") << "port 3";
    }
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
