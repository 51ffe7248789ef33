// The Ethernet rule page in a running wizard on the two Lab switches, their
// model set per case as the first chosen switch's: the inputs it refuses
// with their messages, the staging rows of the rules it adds in both modes,
// the fields the profile and the model leave usable, and the pending lists.
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ethernet_rule_step.h"
#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

constexpr int kAccessId = 246;
constexpr int kAccessIdLabel = 232;
constexpr int kAction = 313;
constexpr int kVlan = 320;
constexpr int kDot1p = 274;
constexpr int kSrcMac = 314;
constexpr int kDstMac = 315;
constexpr int kEtherType = 275;
constexpr int kPorts = 248;
constexpr int kRxRate = 252;
constexpr int kPriorityBox = 250;
constexpr int kPriority = 253;
constexpr int kDscpBox = 386;
constexpr int kDscp = 390;
constexpr int kTosBox = 387;
constexpr int kTos = 391;
constexpr int kAdd = 328;
constexpr int kDelete = 356;
constexpr int kRuleList = 329;
constexpr int kCpuRuleList = 358;

using Profile = std::array<std::string, 5>;

// ID 5, matching VLAN, both MAC addresses, 802.1P and the Ethernet type.
const Profile kFullProfile = {"5", "1", "4", "1", "1"};

class EthernetRulePage : public RulePageTest {
 protected:
  // Chooses both Lab switches and `mode`, makes the first one a `model`,
  // then opens the page for `profile` as the rule profile selection page
  // hands it on.
  void OpenPage(ModalDriver& run, const std::string& model, int mode,
                const Profile& profile = kFullProfile) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    SheetOf(run).m_records[0].m_strDeviceType = model;
    Reopen(run, profile);
  }

  // Activates the page again, from another rule page, for `profile`.
  static void Reopen(ModalDriver& run, const Profile& profile) {
    SheetOf(run).State().m_strEthProfile = profile;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kIpv6RulePage));
    ASSERT_TRUE(SheetOf(run).SetActivePage(kEthernetRulePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kEthernetRulePage);
  }
};

TEST_F(EthernetRulePage, RefusesEachBadInputWithItsMessage) {
  struct Case {
    const char* model;
    int mode;
    Fields fields;  // typed over a valid rule
    const char* message;
  };
  const Case cases[] = {
      {"KVN4520", kAccessProfileMode, {{kDot1p, "8"}}, "8021p value range is 0 to 7"},
      // The checks run in their order: the 802.1P before the access ID.
      {"KVN4520",
       kAccessProfileMode,
       {{kAccessId, ""}, {kDot1p, "9"}},
       "8021p value range is 0 to 7"},
      {"KVN4520", kAccessProfileMode, {{kAccessId, ""}}, "Access ID  can not null!"},
      {"KVN4520", kAccessProfileMode, {{kAccessId, "129"}}, "Access ID range is error"},
      {"KVN4520", kCpuProfileMode, {{kAccessId, "101"}}, "Access ID range is error"},
      {"KRT4110", kAccessProfileMode, {{kAccessId, "0"}}, "Access ID range is error"},
      {"KRT4110", kAccessProfileMode, {{kDstMac, "00A0C9FF020G"}}, "Invalid MAC Address !"},
      {"KRT4110", kAccessProfileMode, {{kSrcMac, "00-a0-c9-ff"}}, "Invalid MAC Address !"},
      // The destination address before the priority, the priority before
      // the Rx rate, the Rx rate before the source address.
      {"KRT4110",
       kAccessProfileMode,
       {{kSrcMac, "1"}, {kPriority, "8"}, {kDstMac, "2"}},
       "Invalid MAC Address !"},
      {"KRT4110",
       kAccessProfileMode,
       {{kPriority, "8"}, {kRxRate, "63"}},
       "Priority value range is 0 to 7"},
      {"KRT4110",
       kAccessProfileMode,
       {{kRxRate, "63"}, {kSrcMac, "1"}},
       "Rxrate range is not error"},
      {"KRT4110", kAccessProfileMode, {{kRxRate, "1024001"}}, "Rxrate range is not error"},
      {"KVN4520", kAccessProfileMode, {{kRxRate, "0"}}, "Rxrate range is not error"},
      {"KRT4220", kAccessProfileMode, {{kRxRate, "15625"}}, "Rxrate range is not error"},
      {"KVN4620", kAccessProfileMode, {{kEtherType, "8G"}}, "Invalid Ethertype value!"},
      {"KVN4620", kCpuProfileMode, {{kEtherType, "x"}}, "Invalid Ethertype value!"},
      // Empty ports, after the duplicate drop.
      {"KVN4520", kAccessProfileMode, {{kPorts, ""}}, "Port  is error!"},
      {"KVN4520", kCpuProfileMode, {{kPorts, ""}}, "Port  is error!"},
      {"KRT4310", kAccessProfileMode, {{kDscp, "64"}}, "Dscp value range is 0 to 63"},
      {"KRT4220",
       kAccessProfileMode,
       {{kTos, "8"}},
       "Replace ToS Precedence value range is 0 to 7"},
      // The VLAN name goes into the staging file as typed.
      {"KVN4520",
       kAccessProfileMode,
       {{kVlan, "v?10"}},
       "The text may not hold \"?\" or control characters."},
      {"KRT4110",
       kCpuProfileMode,
       {{kVlan, "v\t10"}},
       "The text may not hold \"?\" or control characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.message + " " + c.fields.front().second);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.model, c.mode);
      const bool access = c.mode == kAccessProfileMode;
      Type(run, {{kAccessId, "7"}, {kPorts, "1-3"}});
      if (access) {
        ASSERT_TRUE(run.ClickButton(kPriorityBox));
        if (run.IsVisible(kDscpBox)) {
          ASSERT_TRUE(run.ClickButton(kDscpBox));
        }
      }
      for (const auto& [id, text] : c.fields) {
        if (id == kTos) {
          ASSERT_TRUE(run.ClickButton(kTosBox));
        }
        ASSERT_TRUE(run.TypeText(id, text)) << id;
      }
      ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
      EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
      EXPECT_TRUE(run.ListRows(access ? kRuleList : kCpuRuleList).empty());
      EXPECT_TRUE(run.PressCancel());
    });
    ExpectNoUiErrors();
    ui_.ClearMessageBoxes();
  }
}

TEST_F(EthernetRulePage, StagesTheRulesItAddsAsTheirFilesHoldThem) {
  struct Rule {
    Fields fields;
    const char* action;
    bool priority, dscp, tos;
  };
  struct Case {
    const char* model;
    int mode;
    Profile profile;
    std::vector<Rule> rules;
    StagingKind file;
    Rows staged;
  };
  const Case cases[] = {
      // Numbers as accepted, MACs and the Ethernet type as upper-case hex
      // digits, an empty MAC as its dotted zeros, Rx rate 0 on KRT4110, a
      // range out of order, and the same access ID again dropped without a
      // word.
      {"KRT4110",
       kAccessProfileMode,
       kFullProfile,
       {{{{kAccessId, "012"},
          {kVlan, "v10"},
          {kSrcMac, "00a0c9ff0203"},
          {kDot1p, "5"},
          {kEtherType, "88b5"},
          {kPorts, "1,2,26"},
          {kPriority, "3"},
          {kRxRate, "0"}},
         "Mirror",
         true,
         false,
         false},
        {{{kAccessId, "13"},
          {kSrcMac, ""},
          {kDstMac, "FFFFFFFFFFFF"},
          {kPorts, "9-3"},
          {kRxRate, ""}},
         "Deny",
         false,
         false,
         false},
        {{{kAccessId, "12"}}, "Permit", false, false, false}},
       StagingKind::kEthernetRules,
       {{"5", "12", "v10", "00A0C9FF0203", "00.00.00.00.00.00", "5", "88B5", "1", "3", "2", "3",
         "1,2,26", "4", "", "0"},
        {"5", "13", "v10", "00.00.00.00.00.00", "FFFFFFFFFFFF", "5", "88B5", "2", "3", "2", "1",
         "9-3", "4", "", ""}}},
      // Replace DSCP on KRT4310, Replace ToS on KRT4220. The VLAN name
      // field reads "default" on the first visit.
      {"KRT4310",
       kAccessProfileMode,
       kFullProfile,
       {{{{kAccessId, "40000"}, {kPorts, "28"}, {kDscp, "07"}}, "Permit", false, true, false}},
       StagingKind::kEthernetRules,
       {{"5", "40000", "default", "00.00.00.00.00.00", "00.00.00.00.00.00", "", "", "2", "", "7",
         "2", "28", "4", "", ""}}},
      {"KRT4220",
       kAccessProfileMode,
       kFullProfile,
       {{{{kAccessId, "128"}, {kPorts, "1"}, {kTos, "6"}, {kRxRate, "15624"}},
         "Permit",
         false,
         false,
         true}},
       StagingKind::kEthernetRules,
       {{"5", "128", "default", "00.00.00.00.00.00", "00.00.00.00.00.00", "", "", "2", "", "2", "2",
         "1", "4", "6", "15624"}}},
      // CPU rows: ten fields, the action permit or deny.
      {"KVN4520",
       kCpuProfileMode,
       kFullProfile,
       {{{{kAccessId, "100"}, {kPorts, "1-3"}, {kDstMac, "0000000000ff"}},
         "Mirror",
         false,
         false,
         false},
        {{{kAccessId, "1"}}, "Permit", false, false, false}},
       StagingKind::kCpuEthernetRules,
       {{"5", "100", "default", "00.00.00.00.00.00", "0000000000FF", "", "", "1", "4", "1-3"},
        {"5", "1", "default", "00.00.00.00.00.00", "0000000000FF", "", "", "2", "4", "1-3"}}},
      // KRT4210 hides the port list in CPU mode: every rule gets port "0".
      // A disabled field is still read; a short Ethernet type is the number
      // typed, with its four digits.
      {"KRT4210",
       kCpuProfileMode,
       {"9", "2", "3", "2", "1"},
       {{{{kAccessId, "65535"}, {kSrcMac, "001122334455"}, {kEtherType, "800"}},
         "Permit",
         false,
         false,
         false}},
       StagingKind::kCpuEthernetRules,
       {{"9", "65535", "default", "001122334455", "00.00.00.00.00.00", "", "0800", "2", "4", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.model, c.mode, c.profile);
      for (const Rule& rule : c.rules) {
        const bool access = c.mode == kAccessProfileMode;
        if (access && (run.IsEnabled(kPriority) != rule.priority)) {
          ASSERT_TRUE(run.ClickButton(kPriorityBox));
        }
        if (rule.dscp) {
          ASSERT_TRUE(run.ClickButton(kDscpBox));
        }
        if (rule.tos) {
          ASSERT_TRUE(run.ClickButton(kTosBox));
        }
        Type(run, rule.fields);
        ASSERT_TRUE(run.PickCombo(kAction, rule.action));
        ASSERT_TRUE(run.ClickButton(kAdd));
      }
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), kRuleConfirmPage);
      EXPECT_EQ(SheetOf(run).State().m_nRuleType, kEthernetRuleType);
      EXPECT_EQ(Staged(c.file), c.staged);
      EXPECT_TRUE(run.PressCancel());
    });
    ExpectNoUiErrors();
  }
}

TEST_F(EthernetRulePage, TheProfileAndTheModelDecideWhichFieldsAreUsable) {
  struct Case {
    const char* model;
    int mode;
    Profile profile;
    std::vector<int> enabled, disabled, hidden;
    const char* accessIdLabel;
  };
  const Case cases[] = {
      {"KVN4520",
       kAccessProfileMode,
       {"6", "2", "3", "2", "2"},
       {kSrcMac},
       {kVlan, kDstMac, kDot1p, kEtherType},
       {kDscpBox, kTosBox, kCpuRuleList},
       "Access ID(1-128)"},
      {"KRT4110",
       kAccessProfileMode,
       {"6", "1", "2", "1", "2"},
       {kVlan, kDstMac, kDot1p},
       {kSrcMac, kEtherType},
       {kDscpBox, kTosBox},
       "Access ID(1-65535)"},
      {"KVN4620",
       kCpuProfileMode,
       kFullProfile,
       {kSrcMac, kDstMac, kEtherType},
       {kDot1p},
       {kRxRate, kPriority, kRuleList},
       "Access ID(1-100)"},
      {"KRT4310",
       kAccessProfileMode,
       kFullProfile,
       {kDscpBox, kPorts},
       {},
       {kTosBox, kRxRate},
       "Access ID(1-65535)"},
      {"KRT4310",
       kCpuProfileMode,
       kFullProfile,
       {},
       {},
       {kPorts, 238, 397, kDscpBox},
       "Access ID(1-65535)"},
      // A model no row names keeps the page's start limits.
      {"KVN-4410", kAccessProfileMode, kFullProfile, {kPorts}, {}, {}, "Access ID(1-200)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Run(kLab, [&](ModalDriver& run) {
      OpenPage(run, c.model, c.mode, c.profile);
      for (const int id : c.enabled)
        EXPECT_TRUE(run.IsVisible(id) && run.IsEnabled(id)) << id;
      for (const int id : c.disabled)
        EXPECT_FALSE(run.IsEnabled(id)) << id;
      for (const int id : c.hidden)
        EXPECT_FALSE(run.IsVisible(id)) << id;
      EXPECT_EQ(run.Text(kAccessIdLabel), c.accessIdLabel);
      EXPECT_TRUE(run.PressCancel());
    });
    ExpectNoUiErrors();
  }
}

TEST_F(EthernetRulePage, PendingRulesKeepTheirProfileAcrossVisits) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KVN4520", kAccessProfileMode);
    // The VLAN name reads "default" on the first visit only.
    EXPECT_EQ(run.Text(kVlan), "default");
    Type(run, {{kAccessId, "5"}, {kPorts, "1"}, {kDstMac, "0000000000AA"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    // The same access ID under another profile is another rule; that
    // profile uses the source address only.
    Reopen(run, {"6", "1", "3", "1", "1"});
    EXPECT_EQ(run.Text(kVlan), "");
    EXPECT_FALSE(run.IsEnabled(kDstMac));
    Type(run, {{kAccessId, "5"}, {kPorts, "2"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_EQ(run.ListRows(kRuleList).size(), 2u);
    // A click shows the rule with the fields of its own profile.
    ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
    EXPECT_EQ(run.Text(kDstMac), "0000000000AA");
    EXPECT_EQ(run.Text(kPorts), "1");
    EXPECT_TRUE(run.IsEnabled(kDstMac));
    // Delete takes the row and its profile copy.
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_EQ(run.ListRows(kRuleList).size(), 1u);
    ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
    EXPECT_FALSE(run.IsEnabled(kDstMac));
    EXPECT_EQ(run.ListRows(kRuleList)[0][0], "6");
    // After an apply the pending rules are gone; Next stages an empty file.
    SheetOf(run).State().MarkRulesApplied(SheetOf(run).State().m_nAclMode);
    Reopen(run, kFullProfile);
    EXPECT_TRUE(run.ListRows(kRuleList).empty());
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(Staged(StagingKind::kEthernetRules).empty());
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(run.ActiveIndex(), kEthernetRulePage);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The profile copy beside each pending rule belongs to its mode: a rule of
// the access mode for a profile of source addresses, then, after a change
// to the CPU mode on the mode page, a rule for a profile of destination
// addresses. Each rule shows its own profile's fields, and deleting the CPU
// rule leaves the access rule its copy.
TEST_F(EthernetRulePage, EachModesRulesKeepTheirOwnProfileCopies) {
  const Profile sourceOnly = {"5", "1", "3", "1", "1"};
  const Profile destinationOnly = {"6", "1", "2", "1", "1"};
  // Back from the rule page to the mode page, the other mode, Next.
  const auto changeMode = [](ModalDriver& run, int radio) {
    while (run.ActiveIndex() != kModePage)
      ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(radio));
    ASSERT_TRUE(run.PressNext());
  };
  const auto expectLayout = [](ModalDriver& run, bool source, bool destination) {
    EXPECT_EQ(run.IsEnabled(kSrcMac), source);
    EXPECT_EQ(run.IsEnabled(kDstMac), destination);
  };
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KVN4520", kAccessProfileMode, sourceOnly);
    Type(run, {{kAccessId, "1"}, {kPorts, "1"}, {kSrcMac, "0000000000AA"}});
    ASSERT_TRUE(run.ClickButton(kAdd));

    changeMode(run, kChoiceRadio2);
    Reopen(run, destinationOnly);
    EXPECT_TRUE(run.ListRows(kCpuRuleList).empty()) << "no access rule in the CPU mode";
    Type(run, {{kAccessId, "1"}, {kPorts, "1"}, {kDstMac, "0000000000BB"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    Reopen(run, sourceOnly);
    ASSERT_TRUE(run.ClickListCell(kCpuRuleList, 0, 0));
    EXPECT_EQ(run.Text(kDstMac), "0000000000BB");
    expectLayout(run, false, true);
    ASSERT_TRUE(run.ClickButton(kDelete));
    EXPECT_TRUE(run.ListRows(kCpuRuleList).empty());

    changeMode(run, kChoiceRadio1);
    Reopen(run, destinationOnly);
    ASSERT_EQ(run.ListRows(kRuleList).size(), 1u);
    ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
    EXPECT_EQ(run.Text(kSrcMac), "0000000000AA");
    expectLayout(run, true, false);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(EthernetRulePage, ALetterTypedIntoThePortsIsRemovedWithOneMessage) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, "KRT4110", kAccessProfileMode);
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.TypeText(kPorts, "1,2a"));
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes().back().text, "Input port error!");
    EXPECT_EQ(run.Text(kPorts), "1,2");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
