// The modify-rule page in a running wizard, on switches of the in-memory
// agent loaded with their model's tables (and once on a simulated switch):
// the profiles and the clicked profile's rules it lists, the rule details,
// what Delete and Delete All send (one destroy per request, the row status
// as INTEGER 6), refused destroys keeping their rows, Delete without a
// selected rule, and reads of a switch the user has left.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "acl/switch/tests/lost_answers.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/modify_profile_step.h"
#include "acl/wizard/modify_rule_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "acl/wizard/tests/unanswered_sets.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kDeviceBox = 216;
constexpr int kProfileDetailList = 276;
constexpr int kRuleList = 324;
constexpr int kRuleDetailList = 330;
constexpr int kDeleteButton = 356;
constexpr int kDeleteAllButton = 366;
constexpr int kProfileDeleteAllButton = 212;

constexpr const char* kProfileTables = "1.3.6.1.4.1.171.12.9.2.";
constexpr const char* kRules = "1.3.6.1.4.1.171.12.9.3.";
constexpr const char* kCpuRules = "1.3.6.1.4.1.171.12.9.5.";

// The switches of the test map, with the communities the map gives them.
constexpr SwitchOfModel kEdgeSwitch = {"10.0.8.1", "KVN4420-10", "write-81", "read-81"};
constexpr SwitchOfModel kLabFirst = {"10.0.5.1", "KVN4520", "write-51", "read-51"};
constexpr SwitchOfModel kLabSecond = {"10.0.5.2", "KVN4520", "write-52", "read-52"};
constexpr SwitchOfModel kKvn4620 = {"10.0.4.1", "KVN4620", "write-41", "read-41"};
constexpr SwitchOfModel kKrt4110 = {"10.0.4.4", "KRT4110", "write-44", "read-44"};
constexpr SwitchOfModel kKrt4210 = {"10.0.7.1", "KRT4210", "write-71", "read-71"};
constexpr SwitchOfModel kKrt4310 = {"10.0.7.2", "KRT4310", "write-72", "read-72"};
constexpr SwitchOfModel kKrt4220 = {"10.0.9.1", "KRT4220", "write-91", "read-91"};

// A switch of a submap and its row in the device page's list.
struct Placed {
  LONG submap;
  int row;
  SwitchOfModel sw;
};
constexpr Placed kOnEdge = {kEdge, 0, kEdgeSwitch};
constexpr Placed kInLab = {kLab, 0, kLabFirst};
constexpr Placed kKvn4620InCases = {kCases, 0, kKvn4620};
constexpr Placed kKrt4110InCases = {kCases, 3, kKrt4110};
constexpr Placed kKrt4210OfRouters = {kRouters, 0, kKrt4210};
constexpr Placed kKrt4310OfRouters = {kRouters, 1, kKrt4310};

class ModifyRulePage : public AclWizardTest {
 protected:
  platform::snmp::ScopedAccessOptions noPauses_{{.pause = platform::snmp::NoPause}};

  // Chooses the device rows `rows`, the mode and "Modify Rule"; the pages
  // pause no more after a destroy (noPauses_).
  static void ChoosePage(ModalDriver& run, std::vector<int> rows, int mode) {
    for (const int row : rows)
      ASSERT_TRUE(run.ClickListCheckBox(kList, row));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio4));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kModifyRulePage);
  }

  // ChoosePage, then waits for the profiles.
  static void OpenPage(ModalDriver& run, std::vector<int> rows, int mode) {
    ChoosePage(run, std::move(rows), mode);
    ASSERT_TRUE(WaitForReaders(run));
  }

  static CACLModifyRule& Page(const ModalDriver& run) {
    return PageOf<CACLModifyRule>(run, kModifyRulePage);
  }

  static bool WaitForReaders(ModalDriver& run) { return WaitForModifyRuleReaders(run); }

  // Clicks the profile `id` of type `type` and waits for its rules.
  static void ClickProfile(ModalDriver& run, const std::string& id, const std::string& type) {
    const int row = RowOf(run, kSummaryList, {id, type});
    ASSERT_GE(row, 0) << "profile " << id << " (" << type << ") is listed";
    ASSERT_TRUE(run.ClickListCell(kSummaryList, row, 0));
    ASSERT_TRUE(WaitForReaders(run));
  }

  // Copies rule `profile`.1 of the table under `entry` (a column prefix) as
  // rule `profile`.`access`.
  void CopyRule(const std::string& ip, const std::string& entry, int profile, std::int64_t access) {
    MemorySwitch& sw = *agent_->Find(ip);
    for (int column = 1; column <= 40; ++column) {
      const std::string base = entry + "." + std::to_string(column) + "." + std::to_string(profile);
      const auto value = sw.Get(platform::snmp::ParseOid(base + ".1").value());
      if (!value)
        continue;
      platform::snmp::Value copy = *value;
      if (column == 2)
        copy.number = access;
      sw.Put(platform::snmp::ParseOid(base + "." + std::to_string(access)).value(), copy);
    }
  }
};

// What the page shows of a switch in a mode: the profile list's columns,
// then, for the clicked profile, its rules and the first rows of the first
// rule's details.
TEST_F(ModifyRulePage, ListsTheProfilesAndTheClickedProfilesRulesWithTheirDetails) {
  const std::vector<std::string> kThreeColumns = {"ProfileID", "ProfileType", "Owner"};
  const struct {
    const char* name;
    Placed placed;
    int mode;
    std::string caption;
    std::string id;
    std::string type;
    Rows rules;
    Rows details;  // from row 0
  } kCases[] = {
      {"KVN4420-10 IPv4: every row of the view, no protocol rows for protocol 7",
       kOnEdge,
       kAccessProfileMode,
       "Modify rule",
       "3",
       "IPv4",
       {{"3", "1", "IPv4", "deny"}},
       {{"Profile ID", "3"},
        {"Access ID", "1"},
        {"Profile Type", "IPv4"},
        {"Action", "deny"},
        {"ports", "1,2,3"},
        {"EnablePriority", "Disabled"},
        {"RxRate", "24"},
        {"Source IP address", "10.0.0.4"},
        {"Destination IP address", "10.0.0.5"},
        {"DSCP", "6"}}},
      {"KVN4520 Ethernet: ports as ranges",
       kInLab,
       kAccessProfileMode,
       "Modify rule",
       "1",
       "Ethernet",
       {{"1", "1", "Ethernet", "deny"}},
       {{"Profile ID", "1"},
        {"Access ID", "1"},
        {"Profile Type", "Ethernet"},
        {"VLAN", "rules"},
        {"Source MAC", "040404040404"},
        {"Destination MAC", "050505050505"},
        {"802.1P", "6"},
        {"Ethernet Type", "0707"},
        {"Rule port", "1-3"},
        {"RuleRxRate", "15"}}},
      {"KRT4110 packet content: the port list under port",
       kKrt4110InCases,
       kAccessProfileMode,
       "Modify rule",
       "5",
       "Packet Content",
       {{"5", "1", "Packet Content", "deny"}},
       {{"Profile ID", "5"},
        {"Access ID", "1"},
        {"Profile Type", "Packet content"},
        {"OffsetIndex1", "8"},
        {"OffsetData1", "0A0A0A0A"}}},
      {"KRT4310 packet content in the window form",
       kKrt4310OfRouters,
       kAccessProfileMode,
       "Modify rule",
       "5",
       "Packet Content",
       {{"5", "1", "Packet Content", "deny"}},
       {{"Profile ID", "5"},
        {"Access ID", "1"},
        {"Profile Type", "Packet Content"},
        {"MaskOffset0to15", "03030303030303030303030303030303"}}},
      {"KVN4620 packet content in the chunk form",
       kKvn4620InCases,
       kAccessProfileMode,
       "Modify rule",
       "5",
       "Packet Content",
       {{"5", "1", "Packet Content", "deny"}},
       {{"Profile ID", "5"}, {"Access ID", "1"}, {"Profile Type", "Packet Content"}}},
      {"KRT4210 IPv4 from its older tables",
       kKrt4210OfRouters,
       kAccessProfileMode,
       "Modify rule",
       "3",
       "IPv4",
       {{"3", "1", "IPv4", "deny"}},
       {{"Profile ID", "3"}, {"Access ID", "1"}, {"Profile Type", "IPv4"}, {"Action", "deny"}}},
      {"KVN4620 CPU IPv6: the flow label as its 4 bytes",
       kKvn4620InCases,
       kCpuProfileMode,
       "Modify CPU rule",
       "3",
       "IPv6",
       {{"3", "1", "IPv6", "deny"}},
       {{"Profile ID", "3"},
        {"Access ID", "1"},
        {"Profile Type", "IPv6"},
        {"Action", "deny"},
        {"ports", "1,2,3"},
        {"IPv6 class", "3"},
        {"IPv6 Flow Label", "04040404"}}},
      {"KVN4420-10 CPU IPv4: the reader's action text",
       kOnEdge,
       kCpuProfileMode,
       "Modify CPU rule",
       "2",
       "IPv4",
       {{"2", "1", "IPv4", "deny"}},
       {{"Profile ID", "2"}, {"Access ID", "1"}, {"Profile Type", "IPv4"}, {"Action", "deny"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({c.placed.sw});
    Run(c.placed.submap, [&](ModalDriver& run) {
      OpenPage(run, {c.placed.row}, c.mode);
      EXPECT_EQ(run.PageCaption(), c.caption);
      EXPECT_EQ(run.ListColumnTitles(kSummaryList), kThreeColumns);
      EXPECT_EQ(run.ListColumnTitles(kRuleList),
                (std::vector<std::string>{"ProfileID", "AccessID", "ProfileType", "Action"}));
      ClickProfile(run, c.id, c.type);
      ASSERT_TRUE(run.IsVisible(kProfileDetailList));
      const Rows profile = run.ListRows(kProfileDetailList);
      ASSERT_FALSE(profile.empty());
      EXPECT_EQ(profile[0], (std::vector<std::string>{"Profile ID", c.id}));
      EXPECT_EQ(run.ListRows(kRuleList), c.rules);

      EXPECT_FALSE(run.IsVisible(kRuleDetailList));
      ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
      EXPECT_TRUE(run.IsVisible(kRuleDetailList));
      const Rows details = run.ListRows(kRuleDetailList);
      ASSERT_GE(details.size(), c.details.size());
      EXPECT_EQ(
          Rows(details.begin(), details.begin() + static_cast<std::ptrdiff_t>(c.details.size())),
          c.details);
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(ModifyRulePage, DeleteSendsOneDestroyOfTheSelectedRuleAndDropsItsRow) {
  const std::string a = kRules;
  const std::string cpu = kCpuRules;
  const struct {
    const char* name;
    Placed placed;
    int mode;
    std::string id;
    std::string type;
    std::string rowStatusOid;
  } kCases[] = {
      {"KVN4520 IPv4", kInLab, kAccessProfileMode, "3", "IPv4", a + "2.1.23.3.1"},
      {"KVN4420-10 IPv4", kOnEdge, kAccessProfileMode, "3", "IPv4", a + "2.1.22.3.1"},
      {"KVN4420-10 Ethernet", kOnEdge, kAccessProfileMode, "1", "Ethernet", a + "1.1.15.1.1"},
      {"KVN4620 IPv6", kKvn4620InCases, kAccessProfileMode, "4", "IPv6", a + "4.1.13.4.1"},
      {"KVN4620 packet content, chunk form", kKvn4620InCases, kAccessProfileMode, "5",
       "Packet Content", a + "7.1.18.5.1"},
      {"KRT4110 packet content", kKrt4110InCases, kAccessProfileMode, "5", "Packet Content",
       a + "9.1.33.5.1"},
      {"KRT4310 packet content, window form", kKrt4310OfRouters, kAccessProfileMode, "5",
       "Packet Content", a + "3.1.15.5.1"},
      {"KRT4210 Ethernet, older table", kKrt4210OfRouters, kAccessProfileMode, "1", "Ethernet",
       "1.3.6.1.4.1.171.12.9.2.1.1.15.1.1"},
      {"KVN4420-10 CPU IPv4", kOnEdge, kCpuProfileMode, "2", "IPv4", cpu + "2.1.16.2.1"},
      {"KVN4520 CPU Ethernet", kInLab, kCpuProfileMode, "1", "Ethernet", cpu + "1.1.10.1.1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetAgent();
    Load({c.placed.sw});
    Run(c.placed.submap, [&](ModalDriver& run) {
      OpenPage(run, {c.placed.row}, c.mode);
      ClickProfile(run, c.id, c.type);
      ASSERT_EQ(run.ListRows(kRuleList).size(), 1u);
      ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 1));
      ASSERT_FALSE(run.ListRows(kRuleDetailList).empty());
      ASSERT_TRUE(run.ClickButton(kDeleteButton));
      EXPECT_EQ(SentSets(*agent_->Find(c.placed.sw.ip)),
                (std::vector<SentSet>{{c.rowStatusOid, 6}}));
      EXPECT_TRUE(run.ListRows(kRuleList).empty());
      EXPECT_TRUE(run.ListRows(kRuleDetailList).empty());
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

// Profile 3 holds three IPv4 rules; the switch refuses to destroy the
// second. Delete with no rule selected sends nothing; Delete of the second
// keeps its row; Delete All sends each rule's destroy in a request of its
// own and keeps only the refused row.
TEST_F(ModifyRulePage, DeletesTheSelectedOrEveryRuleEachAloneAndKeepsRefusedOnes) {
  Load({kEdgeSwitch});
  const std::string ipv4 = std::string(kRules) + "2.1";
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 2);
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 3);
  const std::string refused = ipv4 + ".22.3.2";
  MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
  sw.Refuse(platform::snmp::ParseOid(refused).value());
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, {0}, kAccessProfileMode);
    ClickProfile(run, "3", "IPv4");
    ASSERT_EQ(
        run.ListRows(kRuleList),
        (Rows{{"3", "1", "IPv4", "deny"}, {"3", "2", "IPv4", "deny"}, {"3", "3", "IPv4", "deny"}}));
    ASSERT_TRUE(run.ClickButton(kDeleteButton));
    EXPECT_TRUE(sw.SetLog().empty()) << "no rule selected";

    ASSERT_TRUE(run.ClickListCell(kRuleList, 1, 0));
    ASSERT_TRUE(run.ClickButton(kDeleteButton));
    EXPECT_EQ(SentSets(sw), (std::vector<SentSet>{{refused, 6}}));
    EXPECT_EQ(run.ListRows(kRuleList).size(), 3u);

    const int requestsBefore = sw.RequestCount();
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_EQ(SentSets(sw),
              (std::vector<SentSet>{
                  {refused, 6}, {ipv4 + ".22.3.1", 6}, {refused, 6}, {ipv4 + ".22.3.3", 6}}));
    EXPECT_EQ(sw.RequestCount() - requestsBefore, 3) << "one request per rule";
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"3", "2", "IPv4", "deny"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// Rules whose IDs disagree with their row's index or lie beyond the model's
// ranges (KVN4420-10: access IDs 1 to 200): rule 3.2 whose access-ID column
// says 1, and rule 3.4294967295. Delete sends nothing for them, Delete All
// passes them by, and they stay listed and on the switch.
TEST_F(ModifyRulePage, DeletesNothingForARuleWhoseIdsAreNotItsIndexOrNotTheModels) {
  Load({kEdgeSwitch});
  const std::string ipv4 = std::string(kRules) + "2.1";
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 2);
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 4294967295);
  MemorySwitch& sw = *agent_->Find(kEdgeSwitch.ip);
  const auto oid = [](const std::string& text) { return platform::snmp::ParseOid(text).value(); };
  sw.Put(oid(ipv4 + ".2.3.2"), {.kind = platform::snmp::ValueKind::kInteger, .number = 1});
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, {0}, kAccessProfileMode);
    ClickProfile(run, "3", "IPv4");
    ASSERT_EQ(run.ListRows(kRuleList), (Rows{{"3", "1", "IPv4", "deny"},
                                             {"3", "1", "IPv4", "deny"},
                                             {"3", "4294967295", "IPv4", "deny"}}));
    for (const int row : {1, 2}) {
      ASSERT_TRUE(run.ClickListCell(kRuleList, row, 0));
      ASSERT_TRUE(run.ClickButton(kDeleteButton));
    }
    EXPECT_TRUE(sw.SetLog().empty());

    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_EQ(SentSets(sw), (std::vector<SentSet>{{ipv4 + ".22.3.1", 6}}));
    EXPECT_EQ(run.ListRows(kRuleList),
              (Rows{{"3", "1", "IPv4", "deny"}, {"3", "4294967295", "IPv4", "deny"}}));
    EXPECT_EQ(sw.Get(oid(ipv4 + ".22.3.2"))->number, 1) << "rule 3.2 still active";
    EXPECT_EQ(sw.Get(oid(ipv4 + ".22.3.4294967295"))->number, 1);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// Profile 3 holds three IPv4 rules and the switch leaves the second's
// destroy unanswered: Delete All takes the first, ends at the second and
// sends nothing for the third, which stays listed with the second, and says
// so.
TEST_F(ModifyRulePage, DeleteAllEndsAtTheFirstDestroyTheSwitchDoesNotAnswer) {
  Load({kEdgeSwitch});
  const std::string ipv4 = std::string(kRules) + "2.1";
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 2);
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 3);
  auto unanswered =
      std::make_shared<UnansweredSets>(agent_, std::vector<std::string>{ipv4 + ".22.3.2"});
  transport_.reset();
  transport_.emplace(unanswered);
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, {0}, kAccessProfileMode);
    ClickProfile(run, "3", "IPv4");
    ASSERT_EQ(run.ListRows(kRuleList).size(), 3u);
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_EQ(unanswered->Swallowed(), 1);
    EXPECT_EQ(SentSets(*agent_->Find(kEdgeSwitch.ip)),
              (std::vector<SentSet>{{ipv4 + ".22.3.1", 6}}));
    EXPECT_EQ(run.ListRows(kRuleList),
              (Rows{{"3", "2", "IPv4", "deny"}, {"3", "3", "IPv4", "deny"}}));
    EXPECT_EQ(ui_.MessageTexts(),
              std::vector<std::string>{"2 row(s) were not deleted and stay listed: the switch did "
                                       "not answer, and Delete All stopped there."});
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// Profile 3 holds three IPv4 rules and the answer naming the second is lost
// (as one holding a number wider than its field is): the first rule is
// listed, the page says that the list could not be read to its end, and
// Delete All addresses that rule alone.
TEST_F(ModifyRulePage, ARuleListCutShortShowsTheRulesReadAndSaysSo) {
  Load({kEdgeSwitch});
  const std::string ipv4 = std::string(kRules) + "2.1";
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 2);
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 3);
  transport_.reset();
  transport_.emplace(
      std::make_shared<LostAnswers>(agent_, std::vector<std::string>{ipv4 + ".1.3.2"}));
  Run(kEdge, [&](ModalDriver& run) {
    OpenPage(run, {0}, kAccessProfileMode);
    EXPECT_TRUE(ui_.MessageBoxes().empty()) << "the profiles were read whole";
    ui_.QueueAnswer(IDOK);
    ClickProfile(run, "3", "IPv4");
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"3", "1", "IPv4", "deny"}}));
    EXPECT_EQ(
        ui_.MessageTexts(),
        std::vector<std::string>{
            "The list of rules could not be read to its end: the switch may hold more than it "
            "shows."});
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_EQ(SentSets(*agent_->Find(kEdgeSwitch.ip)),
              (std::vector<SentSet>{{ipv4 + ".22.3.1", 6}}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// Both lists cut short: the answers naming Ethernet profile 2 and IPv4 rule
// 3.2 are lost. Each list is named in a box of its own, the profiles' as
// soon as their Ethernet table has ended, while the later tables are still
// being read (held here); Delete All then addresses the rule read alone.
TEST_F(ModifyRulePage, EachListCutShortIsNamedInABoxOfItsOwnOnceItsCutIsKnown) {
  Load({kEdgeSwitch});
  const std::string ipv4 = std::string(kRules) + "2.1";
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 2);
  CopyRule(kEdgeSwitch.ip, ipv4, 3, 3);
  auto lossy = std::make_shared<LostAnswers>(
      agent_, std::vector<std::string>{kProfileTables + std::string("1.1.1.2"), ipv4 + ".1.3.2"});
  // The Ethernet table's two requests pass; the IPv4 table's wait.
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(
      lossy, kEdgeSwitch.ip, platform::snmp::PduType::kGetNext, 2);
  transport_.reset();
  transport_.emplace(gated);
  const std::string profilesCut =
      "The list of profiles could not be read to its end: the switch may hold more than it shows.";
  const std::string rulesCut =
      "The list of rules could not be read to its end: the switch may hold more than it shows.";
  Run(kEdge, [&](ModalDriver& run) {
    ui_.QueueAnswer(IDOK);
    ChoosePage(run, {0}, kAccessProfileMode);
    ASSERT_TRUE(gated->WaitUntilHeld());
    // Well within the hold (GatedTransport::kWaitLimit).
    ASSERT_TRUE(
        run.WaitUntil([&] { return !ui_.MessageBoxes().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{profilesCut});
    gated->Open();
    ASSERT_TRUE(WaitForReaders(run));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"},
                                                {"3", "IPv4", "ACL"},
                                                {"4", "IPv6", "ACL"},
                                                {"5", "Packet Content", "ACL"}}));
    ui_.QueueAnswer(IDOK);
    ClickProfile(run, "3", "IPv4");
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"3", "1", "IPv4", "deny"}}));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{profilesCut, rulesCut}));
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_EQ(SentSets(*agent_->Find(kEdgeSwitch.ip)),
              (std::vector<SentSet>{{ipv4 + ".22.3.1", 6}}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The page's tables are loaded anew on each visit, for the mode and model of
// that visit, from nothing: a visit after one in the other mode or with the
// other model shows exactly what a first visit shows. Each case's switch
// holds an object the earlier visit's tables name and the later one's do
// not: a KVN4620's access Ethernet rule 1.1 a priority of 3 (its CPU
// Ethernet rules have no such column), and the KVN4620 an Ethernet profile
// column of the KRT4110's tables (its owner) in a row of its own.
TEST_F(ModifyRulePage, AVisitShowsNothingOfTheTablesOfAnEarlierVisit) {
  struct Visit {
    int row;  // of the device page's list
    int mode;
  };
  const struct {
    const char* name;
    std::vector<Visit> earlier;
    Visit shown;
    std::pair<std::string, std::int64_t> held;  // put into the KVN4620
    std::string profile;                        // clicked, Ethernet
  } kOrders[] = {
      {"the access mode, then the CPU mode",
       {{kKvn4620InCases.row, kAccessProfileMode}},
       {kKvn4620InCases.row, kCpuProfileMode},
       {std::string(kRules) + "1.1.6.1.1", 3},
       "1"},
      {"a KRT4110, then a KVN4620",
       {{kKrt4110InCases.row, kAccessProfileMode}},
       {kKvn4620InCases.row, kAccessProfileMode},
       {"1.3.6.1.4.1.171.12.9.2.1.1.9.7", 1},
       "1"},
  };
  struct Shown {
    Rows profiles;
    Rows rules;
    Rows ruleDetails;
  };
  for (const auto& c : kOrders) {
    SCOPED_TRACE(c.name);
    std::vector<Shown> shown;
    for (const bool withEarlier : {false, true}) {
      ResetAgent();
      Load({kKvn4620, kKrt4110});
      agent_->Find(kKvn4620.ip)
          ->Put(platform::snmp::ParseOid(c.held.first).value(),
                {.kind = platform::snmp::ValueKind::kInteger, .number = c.held.second});
      Run(kCases, [&](ModalDriver& run) {
        std::vector<Visit> visits = withEarlier ? c.earlier : std::vector<Visit>{};
        visits.push_back(c.shown);
        int checked = -1;
        for (const Visit& visit : visits) {
          while (run.ActiveIndex() != kDevicePage)
            ASSERT_TRUE(run.PressBack());
          if (checked != visit.row) {
            if (checked >= 0) {
              ASSERT_TRUE(run.ClickListCheckBox(kList, checked));
            }
            ASSERT_TRUE(run.ClickListCheckBox(kList, visit.row));
            checked = visit.row;
          }
          ChoosePage(run, {}, visit.mode);
          ASSERT_TRUE(WaitForReaders(run));
        }
        Shown now{run.ListRows(kSummaryList), {}, {}};
        ClickProfile(run, c.profile, "Ethernet");
        now.rules = run.ListRows(kRuleList);
        if (!now.rules.empty()) {
          ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
          now.ruleDetails = run.ListRows(kRuleDetailList);
        }
        shown.push_back(std::move(now));
        EXPECT_TRUE(run.PressCancel());
      });
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].rules.empty()) << "the clicked profile has a rule to show";
    EXPECT_EQ(shown[1].profiles, shown[0].profiles);
    EXPECT_EQ(shown[1].rules, shown[0].rules);
    EXPECT_EQ(shown[1].ruleDetails, shown[0].ruleDetails);
  }
  ExpectNoUiErrors();
}

// The page is visited with a KRT4220, then, after the user chose a KVN4620
// on the device page, again: nothing of the first model's tables may show
// through, and every profile and rule of the second switch is listed.
TEST_F(ModifyRulePage, AVisitWithASecondModelListsAllItsRows) {
  Load({kKrt4220, kKvn4620});
  Run(kNamed, [&](ModalDriver& run) {
    OpenPage(run, {0}, kAccessProfileMode);
    EXPECT_EQ(run.ListColumnTitles(kSummaryList),
              (std::vector<std::string>{"ProfileID", "ProfileType", "ProfileName", "Owner"}));
    ASSERT_EQ(run.ListRows(kSummaryList).size(), 5u);
    ClickProfile(run, "1", "Ethernet");
    ASSERT_EQ(run.ListRows(kRuleList).size(), 1u);

    for (int back = 0; back < 3; ++back)
      ASSERT_TRUE(run.PressBack());
    ASSERT_EQ(run.ActiveIndex(), kDevicePage);
    ASSERT_TRUE(run.ClickTreeItem(kTree, {"0", "Campus", "Cases"}));
    ChoosePage(run, {kKvn4620InCases.row}, kAccessProfileMode);
    ASSERT_TRUE(WaitForReaders(run));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"},
                                                {"2", "Ethernet", "ACL"},
                                                {"3", "IPv4", "ACL"},
                                                {"4", "IPv6", "ACL"},
                                                {"5", "Packet Content", "ACL"}}));
    const struct {
      const char* id;
      const char* type;
    } kProfiles[] = {{"1", "Ethernet"}, {"3", "IPv4"}, {"4", "IPv6"}, {"5", "Packet Content"}};
    for (const auto& profile : kProfiles) {
      ClickProfile(run, profile.id, profile.type);
      EXPECT_EQ(run.ListRows(kRuleList), (Rows{{profile.id, "1", profile.type, "deny"}}))
          << profile.type;
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The first switch's rule read is held while the user picks the second
// switch: its rules never reach the list, and Delete All then addresses
// only the rules read from the second switch.
TEST_F(ModifyRulePage, AfterADeviceChangeOnlyTheNewSwitchsRulesAreListedAndDeleted) {
  Load({kLabFirst, kLabSecond});
  auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kLabFirst.ip);
  gated->Open();
  transport_.reset();
  transport_.emplace(gated);
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, {0, 1}, kAccessProfileMode);
    gated->Close();
    const int row = RowOf(run, kSummaryList, {"3", "IPv4"});
    ASSERT_GE(row, 0);
    ASSERT_TRUE(run.ClickListCell(kSummaryList, row, 0));
    ASSERT_TRUE(gated->WaitUntilHeld());
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kLabSecond.ip));
    gated->Open();
    ASSERT_TRUE(WaitForReaders(run));
    EXPECT_TRUE(run.ListRows(kRuleList).empty()) << "the first switch's rules are dropped";
    EXPECT_EQ(run.ListRows(kSummaryList).size(), 4u);

    ClickProfile(run, "3", "IPv4");
    ASSERT_EQ(run.ListRows(kRuleList).size(), 1u);
    ASSERT_TRUE(run.ClickButton(kDeleteAllButton));
    EXPECT_TRUE(agent_->Find(kLabFirst.ip)->SetLog().empty());
    EXPECT_EQ(SentSets(*agent_->Find(kLabSecond.ip)),
              (std::vector<SentSet>{{std::string(kRules) + "2.1.23.3.1", 6}}));
    EXPECT_TRUE(run.ListRows(kRuleList).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The page goes while a read waits for the switch, in the access mode on
// the first reader and in the CPU mode on the second.
TEST_F(ModifyRulePage, ClosingWhileAReaderWaitsReturns) {
  for (const int mode : {kAccessProfileMode, kCpuProfileMode}) {
    SCOPED_TRACE(mode);
    ResetAgent();
    Load({kLabFirst});
    auto gated = std::make_shared<framework::testing_page::GatedTransport>(agent_, kLabFirst.ip);
    transport_.reset();
    transport_.emplace(gated);
    Run(kLab, [&](ModalDriver& run) {
      ChoosePage(run, {0}, mode);
      ASSERT_TRUE(gated->WaitUntilHeld());
      EXPECT_TRUE(run.PressCancel());
    });
    // The page is gone; the reader, let through now, must touch nothing of it.
    gated->Open();
  }
  ExpectNoUiErrors();
}

// A KVN4620 on loopback: the page reads its profiles and its Ethernet, IPv4
// and IPv6 rules through the network; one rule deleted here and every
// profile deleted on the modify-profile page leave exactly one destroy per
// row in its SET log.
TEST_F(ModifyRulePage, ListsAndDeletesOnASimulatedSwitch) {
  testing_switches::SimulatedSwitch* sw = StartSimulatedSwitch();
  ASSERT_NE(sw, nullptr);
  Run(kSimulated, [&](ModalDriver& run) {
    OpenPage(run, {0}, kAccessProfileMode);
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"},
                                                {"2", "Ethernet", "ACL"},
                                                {"3", "IPv4", "ACL"},
                                                {"4", "IPv6", "ACL"},
                                                {"5", "Packet Content", "ACL"}}));
    ClickProfile(run, "1", "Ethernet");
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"1", "1", "Ethernet", "deny"}}));
    ClickProfile(run, "3", "IPv4");
    EXPECT_EQ(run.ListRows(kRuleList), (Rows{{"3", "1", "IPv4", "deny"}}));
    ClickProfile(run, "4", "IPv6");
    ASSERT_EQ(run.ListRows(kRuleList), (Rows{{"4", "1", "IPv6", "deny"}}));
    ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
    ASSERT_TRUE(run.ClickButton(kDeleteButton));
    EXPECT_TRUE(run.ListRows(kRuleList).empty());

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio3));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kModifyProfilePage);
    auto& profiles = PageOf<CACLModifyProfile>(run, kModifyProfilePage);
    ASSERT_TRUE(run.WaitUntil([&] { return !profiles.IsReading(); }));
    run.Pump();
    ASSERT_EQ(run.ListRows(kSummaryList).size(), 5u);
    ASSERT_TRUE(run.ClickButton(kProfileDeleteAllButton));
    EXPECT_TRUE(run.ListRows(kSummaryList).empty());
    EXPECT_TRUE(run.PressCancel());
  });
  const std::string profiles = "1.3.6.1.4.1.171.12.9.2.";
  const auto destroy = [](std::string oid) {
    return testing_switches::SetRecord{std::move(oid), "INTEGER", "6"};
  };
  EXPECT_EQ(sw->SetLog(),
            (std::vector<testing_switches::SetRecord>{
                destroy(std::string(kRules) + "4.1.13.4.1"), destroy(profiles + "1.1.8.1"),
                destroy(profiles + "1.1.8.2"), destroy(profiles + "2.1.19.3"),
                destroy(profiles + "4.1.7.4"), destroy(profiles + "8.1.14.5")}));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
