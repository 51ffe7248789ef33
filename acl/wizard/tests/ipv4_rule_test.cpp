// The IPv4 rule page in a running wizard: the inputs it refuses with their
// messages, the staging rows of the rules it adds (access and CPU forms, per
// protocol, per model), the fields a profile lays out, the pending lists
// with their profile copies, and the typing check of the port list.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ipv4_rule_step.h"
#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

// The IDs of the rule page's controls as the tests drive them through ModalDriver: two rule lists,
// labels, check boxes, edits, and the Add and Delete buttons. Each ID must match the page's
// control, or a click or text lands on another control.
constexpr int kRuleList = 210;
// The CPU form's list. On KRT4210 in CPU mode it is the one shown, and a refused rule must leave
// both lists empty.
constexpr int kCpuRuleList = 360;
constexpr int kAccessIdLabel = 232;
constexpr int kProtocolBox = 243;
constexpr int kValue1 = 245;
constexpr int kAccessId = 246;
constexpr int kValue2 = 247;
constexpr int kPorts = 248;
constexpr int kPriorityBox = 250;
constexpr int kRxRate = 252;
constexpr int kPriority = 253;
constexpr int kReplaceDscp = 254;
// Two of the TCP flag boxes. The staging test clicks URG, SYN, URG, so only SYN stays ticked and
// field 11 of the row carries "2".
constexpr int kUrg = 265;
constexpr int kSyn = 269;
constexpr int kSource = 281;
constexpr int kDestination = 282;
constexpr int kAction = 313;
constexpr int kVlan = 320;
constexpr int kValue1Label = 326;
constexpr int kValue2Label = 334;
constexpr int kDscp = 341;
constexpr int kAdd = 343;
constexpr int kDelete = 352;
constexpr int kReplaceDscpBox = 354;
constexpr int kReplaceTosBox = 387;
constexpr int kReplaceTos = 391;

using Profile = std::array<std::string, 11>;

// Profile texts: ID, VLAN use, address mask, DSCP use, protocol, ICMP,
// IGMP, TCP and UDP options, TCP flags use, protocol-ID option.
const Profile kTcpProfile = {"3", "1", "4", "1", "4", "1", "1", "4", "1", "1", "1"};
// Traced through the tests, "1" means a part is used and "2" means it is not, for VLAN, DSCP and
// TCP flags. The mask is "4" for both addresses, "3" for source only and "2" for destination only.
// The protocol is "1" none, "2" ICMP, "3" IGMP, "4" TCP or "6" protocol ID; that value lands in
// field 6 of an access row. The ICMP option is "4" for type and code and "2" for type only.
const Profile kIcmpProfile = {"8", "1", "4", "1", "2", "4", "1", "1", "1", "1", "1"};
const Profile kIgmpProfile = {"9", "2", "2", "2", "3", "1", "1", "1", "1", "1", "1"};
const Profile kProtocolIdProfile = {"6", "1", "3", "1", "6", "1", "1", "1", "1", "1", "1"};

// A switch the test opens the page for: its submap and device row.
struct Switch {
  // Passed to Run, which opens the wizard on this submap.
  LONG submap;
  // The row of the switch's check box in the device list.
  int row;
};
// These switches give the model-dependent ranges and layouts; kUnlisted has no limits row, so the
// page applies none of a model's cuts.
constexpr Switch kKvn4520{kLab, 0};
constexpr Switch kKrt4110{kBuildingA, 0};  // checked by the console already
constexpr Switch kKrt4210{kRouters, 0};
constexpr Switch kKrt4310{kRouters, 1};
constexpr Switch kUnlisted{kCases, 1};  // "kvn4620": no limits row names it

class Ipv4RulePage : public RulePageTest {
 protected:
  // Chooses `sw` and `mode`, then opens the page for `profile` as the rule
  // profile selection page hands it on.
  static void OpenPage(ModalDriver& run, Switch sw, int mode, const Profile& profile) {
    // The building submap's switch starts checked, so only the other submaps need a click before
    // Next.
    if (sw.submap != kBuildingA) {
      ASSERT_TRUE(run.ClickListCheckBox(kList, sw.row));
    }
    // Next, a radio for access or CPU mode, then Next again. This puts the mode in the sheet's
    // state before the rule page first activates.
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ShowProfile(run, profile);
  }

  // The rule profile selection page hands on `profile` and opens the page.
  static void ShowProfile(ModalDriver& run, const Profile& profile) {
    // The page lays out its fields from m_strIpv4Profile when it activates, so the profile is
    // written before SetActivePage. Pump runs the queued messages so the index check sees the page
    // settled.
    SheetOf(run).State().m_strIpv4Profile = profile;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kIpv4RulePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kIpv4RulePage);
  }

  // An ASSERT failing here returns from this helper only. The calling test goes on and reports the
  // failure, with the ID, at the end.
  static void Click(ModalDriver& run, const std::vector<int>& boxes) {
    for (const int id : boxes)
      ASSERT_TRUE(run.ClickButton(id)) << id;
  }
};

// Each case must pop exactly one message box with its exact text and stage nothing. Texts are
// compared byte for byte, spacing included.
TEST_F(Ipv4RulePage, RefusesEachBadInputWithItsMessage) {
  struct Case {
    Switch sw;
    int mode;
    const Profile& profile;
    std::vector<int> boxes;  // clicked first
    Fields fields;           // typed over a rule that passes
    const char* message;
  };
  // Short names so each case row fits on one or two lines.
  constexpr int kAccess = kAccessProfileMode;
  constexpr int kCpu = kCpuProfileMode;
  // The ranges hang on the model: KVN4520 in access mode refuses the access IDs 0 and 129 and the
  // Rx rate 156250. KRT4110 in CPU mode refuses the access ID 6, and in access mode the Rx rate
  // 63, yet it stages 0.
  const Case cases[] = {
      {kKvn4520, kAccess, kTcpProfile, {}, {{kAccessId, ""}}, "Access ID  can not null!"},
      {kKvn4520, kAccess, kTcpProfile, {}, {{kAccessId, "129"}}, "Access ID range is error"},
      {kKrt4110, kCpu, kTcpProfile, {}, {{kAccessId, "6"}}, "Access ID range is error"},
      // The access ID is checked before the priority.
      {kKvn4520,
       kAccess,
       kTcpProfile,
       {kPriorityBox},
       {{kAccessId, "0"}, {kPriority, "9"}},
       "Access ID range is error"},
      {kKvn4520,
       kAccess,
       kTcpProfile,
       {kPriorityBox},
       {{kPriority, "8"}},
       "Priority value range is 0 to 7"},
      {kKvn4520, kAccess, kTcpProfile, {}, {{kRxRate, "156250"}}, "Rxrate range is not error"},
      {kKrt4110, kAccess, kTcpProfile, {}, {{kRxRate, "63"}}, "Rxrate range is not error"},
      {kKvn4520,
       kAccess,
       kTcpProfile,
       {kReplaceDscpBox},
       {{kReplaceDscp, "64"}},
       "Replace Dscp value range is 0 to 63"},
      {kKvn4520, kAccess, kTcpProfile, {}, {{kDscp, "64"}}, "Dscp value range is 0 to 63"},
      {kUnlisted,
       kAccess,
       kTcpProfile,
       {kReplaceTosBox},
       {{kReplaceTos, "8"}},
       "Replace ToS Precedence value range is 0 to 7"},
      {kKvn4520, kAccess, kIcmpProfile, {kProtocolBox}, {{kValue1, "256"}}, "value is 0 to 255"},
      {kKvn4520, kAccess, kIcmpProfile, {kProtocolBox}, {{kValue2, "1x"}}, "value is 0 to 255"},
      {kKvn4520, kCpu, kTcpProfile, {kProtocolBox}, {{kValue1, "65536"}}, "value is 0 to 65535"},
      {kKvn4520, kAccess, kTcpProfile, {kProtocolBox}, {{kValue2, "65536"}}, "value is 0 to 65535"},
      {kKvn4520, kAccess, kProtocolIdProfile, {}, {{kValue1, "300"}}, "value is 0 to 255"},
      {kKvn4520, kAccess, kProtocolIdProfile, {}, {{kValue2, "FG"}}, "User Mask  is error!"},
      {kUnlisted,
       kAccess,
       kTcpProfile,
       {},
       {{kVlan, "a?b"}},
       "The text may not hold \"?\" or control characters."},
      {kKvn4520, kAccess, kTcpProfile, {}, {{kPorts, ""}}, "Port can not null!"},
  };
  // Each case gets its own wizard run, so no list or state carries from one case to the next.
  for (const Case& c : cases) {
    // The last typed field is the one meant to fail, so the trace names it.
    SCOPED_TRACE(c.fields.back().second + " for " + std::to_string(c.fields.back().first));
    Run(c.sw.submap, [&](ModalDriver& run) {
      OpenPage(run, c.sw, c.mode, c.profile);
      Click(run, c.boxes);
      // A valid access ID and port list go in first. The case's fields are typed after them and
      // overwrite them, so only the case's own value can be refused. The empty access ID case
      // works by typing "" over "5".
      Type(run, {{kAccessId, "5"}, {kPorts, "1-3"}});
      Type(run, c.fields);
      // Exactly one answer is queued for the one box expected. The count taken before the click
      // proves that no second box appeared.
      ui_.QueueAnswer(IDOK);
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
      EXPECT_TRUE(run.ListRows(kRuleList).empty());
      EXPECT_TRUE(run.ListRows(kCpuRuleList).empty());
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

// Each case adds one rule, moves on to the confirmation page and reads the staging file back.
TEST_F(Ipv4RulePage, StagesTheRulesItAddsInTheirRows) {
  struct Case {
    const char* name;
    Switch sw;
    int mode;
    const Profile& profile;
    std::vector<int> boxes;  // clicked in order
    Fields fields;
    std::vector<std::string> row;  // as staged
  };
  constexpr int kAccess = kAccessProfileMode;
  constexpr int kCpu = kCpuProfileMode;
  const Case cases[] = {
      {"TCP with flags, priority and Replace DSCP; the flag value follows the boxes",
       kKrt4110,
       kAccess,
       kTcpProfile,
       {kProtocolBox, kUrg, kSyn, kUrg, kPriorityBox, kReplaceDscpBox},
       {{kAccessId, "12x"},
        {kVlan, "v10"},
        {kSource, "10.0.0.1"},
        {kDestination, "10.0.0.2"},
        {kDscp, "07"},
        {kValue1, "80"},
        {kValue2, "8080"},
        {kPorts, "1-3"},
        {kRxRate, "100"},
        {kPriority, "5"},
        {kReplaceDscp, "10"},
        {kAction, "Mirror"}},
       {"3", "12", "v10", "10.0.0.1", "10.0.0.2", "7",  "4", "",    "",  "80", "8080", "2", "",
        "",  "1",  "5",   "",         "1",        "10", "3", "1-3", "4", "",   "100",  ""}},
      {"ICMP with the protocol box unticked; a lower-case action is deny",
       kKvn4520,
       kAccess,
       kIcmpProfile,
       {},
       {{kAccessId, "5"}, {kPorts, "2"}, {kAction, "permit"}},
       {"8", "5", "", "0.0.0.0", "0.0.0.0", "", "",  "",  "",  "", "", "", "",
        "",  "",  "", "",        "",        "", "1", "2", "4", "", "", ""}},
      {"ICMP type and code, CPU form; Mirror is deny there",
       kKvn4520,
       kCpu,
       kIcmpProfile,
       {kProtocolBox},
       {{kAccessId, "5"},
        {kSource, "192.168.1"},
        {kValue1, "3"},
        {kValue2, "4"},
        {kPorts, "7"},
        {kAction, "Mirror"}},
       {"8", "5", "", "192.168.1.0", "0.0.0.0", "", "2", "3", "4", "", "", "", "", "", "1", "4",
        "7"}},
      {"protocol ID and user mask, no box; the mask with all its digits",
       kKvn4520,
       kAccess,
       kProtocolIdProfile,
       {},
       {{kAccessId, "6"}, {kValue1, "17"}, {kValue2, "ff00"}, {kPorts, "4"}},
       {"6",        "6", "", "0.0.0.0", "0.0.0.0", "", "6", "",  "",  "", "", "", "17",
        "0000FF00", "",  "", "",        "",        "", "2", "4", "4", "", "", ""}},
      {"IGMP type",
       kKvn4520,
       kAccess,
       kIgmpProfile,
       {kProtocolBox},
       {{kAccessId, "9"}, {kDestination, "224.0.0.1"}, {kValue1, "2"}, {kPorts, "1"}},
       {"9", "9", "", "0.0.0.0", "224.0.0.1", "", "3", "2", "",  "", "", "", "",
        "",  "",  "", "",        "",          "", "2", "1", "4", "", "", ""}},
      {"KRT4110 takes the Rx rate 0",
       kKrt4110,
       kAccess,
       kTcpProfile,
       {},
       {{kAccessId, "65535"}, {kPorts, "26"}, {kRxRate, "0"}},
       {"3", "65535", "", "0.0.0.0", "0.0.0.0", "", "",  "",   "",  "", "",  "", "",
        "",  "",      "", "",        "",        "", "2", "26", "4", "", "0", ""}},
      {"a model without limits keeps Replace ToS",
       kUnlisted,
       kAccess,
       kTcpProfile,
       {kReplaceTosBox},
       {{kAccessId, "1"}, {kPorts, "1"}, {kReplaceTos, "3"}},
       {"3", "1", "", "0.0.0.0", "0.0.0.0", "", "",  "",  "",  "", "", "", "",
        "",  "",  "", "",        "",        "", "2", "1", "4", "", "", "3"}},
      {"KRT4210 CPU rules carry the ports 0",
       kKrt4210,
       kCpu,
       kTcpProfile,
       {},
       {{kAccessId, "70"}},
       {"3", "70", "", "0.0.0.0", "0.0.0.0", "", "", "", "", "", "", "", "", "", "2", "4", "0"}},
      {"KRT4310 CPU rules carry the ports 0",
       kKrt4310,
       kCpu,
       kTcpProfile,
       {},
       {{kAccessId, "71"}},
       {"3", "71", "", "0.0.0.0", "0.0.0.0", "", "", "", "", "", "", "", "", "", "2", "4", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.sw.submap, [&](ModalDriver& run) {
      OpenPage(run, c.sw, c.mode, c.profile);
      Click(run, c.boxes);
      Type(run, c.fields);
      // Next does the staging: the file is written as the page leaves for the confirmation page,
      // not by Add.
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), kRuleConfirmPage);
      EXPECT_EQ(SheetOf(run).State().m_nRuleType, kIpv4RuleType);
      const bool access = c.mode == kAccess;
      // Access and CPU rules go to different staging files, so reading the wrong kind would find
      // nothing.
      Rows staged = Staged(access ? StagingKind::kIpv4Rules : StagingKind::kCpuIpv4Rules);
      ASSERT_EQ(staged.size(), 1u);
      // The CPU file is read back with the access form's 25 fields.
      if (!access) {
        // The 17 expected CPU fields are padded with empty strings to the 25 fields they are read
        // back with.
        EXPECT_EQ(staged[0], [&] {
          auto read = c.row;
          read.resize(25);
          return read;
        }());
      } else {
        EXPECT_EQ(staged[0], c.row);
      }
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, ThePortsCheckComesBeforeTheDuplicateAndNextStagesAnEmptyList) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kKvn4520, kAccessProfileMode, kTcpProfile);
    // Next with no rules still writes the file with a count of 0. Staged would return empty for a
    // missing file too, so existence is checked apart.
    ASSERT_TRUE(run.PressNext());
    EXPECT_TRUE(Staged(StagingKind::kIpv4Rules).empty());
    EXPECT_TRUE(std::filesystem::exists("ACLIpv4rule.ini")) << "an empty list stages the count 0";
    // Back and a fresh activation bring the page up again for the same profile.
    ASSERT_TRUE(run.PressBack());
    ShowProfile(run, kTcpProfile);

    Type(run, {{kAccessId, "7"}, {kPorts, "1-3"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    // The same access ID: with no ports the message comes first, with
    // ports it is dropped without a word.
    ASSERT_TRUE(run.TypeText(kPorts, ""));
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes().back().text, "Port can not null!");
    ASSERT_TRUE(run.TypeText(kPorts, "5"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    EXPECT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(run.ListRows(kRuleList).size(), 1u);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, AProtocolBoxThatTheProfileHidesAddsNoProtocol) {
  // Protocol "1": the profile names no protocol, so the page hides the protocol box.
  const Profile noProtocol = {"4", "1", "4", "1", "1", "1", "1", "1", "1", "1", "1"};
  Run(kLab, [&](ModalDriver& run) {
    // The box is ticked and the values typed under the ICMP profile, then the page is shown for a
    // profile that hides the box. Fields 6 to 13 of the staged row (protocol and its values, eight
    // strings) must all still be empty.
    OpenPage(run, kKvn4520, kAccessProfileMode, kIcmpProfile);
    ASSERT_TRUE(run.ClickButton(kProtocolBox));
    Type(run, {{kValue1, "3"}, {kValue2, "4"}});
    ASSERT_TRUE(run.PressBack());
    ShowProfile(run, noProtocol);
    EXPECT_FALSE(run.IsVisible(kProtocolBox));
    Type(run, {{kAccessId, "5"}, {kPorts, "1"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_TRUE(run.PressNext());
    const Rows staged = Staged(StagingKind::kIpv4Rules);
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(std::vector(staged[0].begin() + 6, staged[0].begin() + 14),
              std::vector<std::string>(8, ""));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, TheProfileLaysOutTheFields) {
  struct Case {
    const char* name;
    Switch sw;
    const Profile& profile;
    std::vector<int> shown;
    std::vector<int> hidden;
    std::vector<int> enabled;
    std::vector<int> disabled;
    std::vector<std::pair<int, std::string>> texts;
  };
  // Mask "2" enables only the destination and DSCP "2" disables the DSCP edit. ICMP "2" shows the
  // type alone.
  const Profile icmpTypeOnly = {"8", "1", "2", "2", "2", "2", "1", "1", "1", "1", "1"};
  // VLAN "2" disables the VLAN edit, mask "3" enables only the source, and flags "2" hides the
  // flag boxes.
  const Profile tcpWithoutFlags = {"3", "2", "3", "1", "4", "1", "1", "4", "1", "2", "1"};
  // Under a protocol box, value 1 is shown but disabled until the box is ticked. The protocol ID
  // profile has no box, so its two values are usable at once.
  const Case cases[] = {
      {"ICMP type only, destination only, no DSCP; KVN4520 takes no VLAN name",
       kKvn4520,
       icmpTypeOnly,
       {kProtocolBox, kValue1, kValue1Label},
       {kValue2, kValue2Label, kUrg},
       {kDestination},
       {kSource, kDscp, kValue1, kVlan},
       {{kProtocolBox, "ICMP"}, {kValue1Label, "type"}}},
      {"TCP without flag bits, source only, no VLAN",
       kUnlisted,
       tcpWithoutFlags,
       {kProtocolBox, kValue1, kValue2},
       {kUrg, kSyn},
       {kSource, kDscp},
       {kDestination, kVlan},
       {{kProtocolBox, "TCP"}, {kValue2Label, "Destination port"}}},
      {"TCP with flag bits",
       kKvn4520,
       kTcpProfile,
       {kUrg, kSyn},
       {},
       {kSource, kDestination},
       {kUrg},
       {}},
      {"protocol ID: no box, the fields usable at once",
       kKvn4520,
       kProtocolIdProfile,
       {kValue1, kValue2},
       {kProtocolBox},
       {kValue1, kValue2},
       {kDestination},
       {{kValue1Label, "ProtocolID"}, {kValue2Label, "User Mask"}}},
      {"KRT4110 hides the ICMP values",
       kKrt4110,
       kIcmpProfile,
       {kProtocolBox},
       {kValue1, kValue2},
       {},
       {},
       {{kAccessIdLabel, "Access ID(1-65535)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.sw.submap, [&](ModalDriver& run) {
      OpenPage(run, c.sw, kAccessProfileMode, c.profile);
      for (const int id : c.shown)
        EXPECT_TRUE(run.IsVisible(id)) << id;
      for (const int id : c.hidden)
        EXPECT_FALSE(run.IsVisible(id)) << id;
      for (const int id : c.enabled)
        EXPECT_TRUE(run.IsEnabled(id)) << id;
      for (const int id : c.disabled)
        EXPECT_FALSE(run.IsEnabled(id)) << id;
      for (const auto& [id, text] : c.texts)
        EXPECT_EQ(run.Text(id), text) << id;
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, Krt4110CpuModeShowsTheProtocolValuesByProfile) {
  // Unlike the layout test's profile of this name, this one uses both addresses and DSCP; only the
  // ICMP option "2" matters here.
  const Profile icmpTypeOnly = {"8", "1", "4", "1", "2", "2", "1", "1", "1", "1", "1"};
  const Profile noProtocol = {"4", "1", "4", "1", "1", "1", "1", "1", "1", "1", "1"};
  Run(kBuildingA, [&](ModalDriver& run) {
    OpenPage(run, kKrt4110, kCpuProfileMode, icmpTypeOnly);
    EXPECT_TRUE(run.IsVisible(kValue1));
    EXPECT_TRUE(run.IsVisible(kValue2)) << "shown although the profile names the type only";
    ASSERT_TRUE(run.PressBack());
    ShowProfile(run, kIgmpProfile);
    EXPECT_TRUE(run.IsVisible(kValue1));
    EXPECT_FALSE(run.IsVisible(kValue2));
    // A profile without a protocol after an ICMP one shows no value fields.
    ASSERT_TRUE(run.PressBack());
    // The ICMP profile in between shows both value fields first, so the check after it proves that
    // none of them lingers.
    ShowProfile(run, icmpTypeOnly);
    ASSERT_TRUE(run.PressBack());
    ShowProfile(run, noProtocol);
    EXPECT_FALSE(run.IsVisible(kValue1));
    EXPECT_FALSE(run.IsVisible(kValue2));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, ReplaceDscpAndReplaceTosExcludeEachOther) {
  Run(kCases, [&](ModalDriver& run) {
    OpenPage(run, kUnlisted, kAccessProfileMode, kTcpProfile);
    ASSERT_TRUE(run.ClickButton(kReplaceTosBox));
    EXPECT_TRUE(run.IsEnabled(kReplaceTos));
    ASSERT_TRUE(run.ClickButton(kReplaceDscpBox));
    EXPECT_TRUE(run.IsEnabled(kReplaceDscp));
    EXPECT_FALSE(run.IsEnabled(kReplaceTos));
    // The check box state is read from the page itself, so the test proves the box was unticked
    // and not only its edit disabled.
    EXPECT_EQ(PageOf<CACLAddIPv4Rule>(run, kIpv4RulePage).IsDlgButtonChecked(kReplaceTosBox),
              static_cast<UINT>(BST_UNCHECKED));
    // Unticking Replace DSCP frees Replace ToS's edit on this page.
    ASSERT_TRUE(run.ClickButton(kReplaceDscpBox));
    EXPECT_FALSE(run.IsEnabled(kReplaceDscp));
    EXPECT_TRUE(run.IsEnabled(kReplaceTos));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, ListClicksLoadRulesAndDeleteKeepsTheProfileCopiesInStep) {
  Run(kCases, [&](ModalDriver& run) {
    // Three rules under three profiles: IGMP with access ID 1, TCP with ID 2 and VLAN "red", and
    // protocol ID with ID 3. Each row keeps a copy of the profile it was added under, and a list
    // click lays the fields out by that copy.
    OpenPage(run, kUnlisted, kAccessProfileMode, kIgmpProfile);
    ASSERT_TRUE(run.ClickButton(kProtocolBox));
    Type(run, {{kAccessId, "1"}, {kPorts, "1"}, {kValue1, "2"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ShowProfile(run, kTcpProfile);
    Type(run, {{kAccessId, "2"}, {kPorts, "2"}, {kVlan, "red"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ShowProfile(run, kProtocolIdProfile);
    Type(run, {{kAccessId, "3"}, {kPorts, "3"}, {kValue1, "17"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_EQ(run.ListRows(kRuleList).size(), 3u);

    // The IGMP rule puts its type back and lays the fields out by its own
    // profile (destination only, no VLAN).
    ASSERT_TRUE(run.ClickListCell(kRuleList, 0, 0));
    EXPECT_EQ(run.Text(kAccessId), "1");
    EXPECT_EQ(run.Text(kValue1), "2");
    EXPECT_FALSE(run.IsEnabled(kVlan));
    EXPECT_FALSE(run.IsEnabled(kSource));
    EXPECT_TRUE(run.IsEnabled(kDestination));

    // Deleting row 1 takes its profile copy along: row 1 is now the
    // protocol-ID rule, laid out by its own profile (source only).
    ASSERT_TRUE(run.ClickListCell(kRuleList, 1, 0));
    EXPECT_EQ(run.Text(kVlan), "red");
    // Delete removes the selected row, the TCP one, and its profile copy with it. The protocol ID
    // rule moves up to row 1.
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_TRUE(run.ClickListCell(kRuleList, 1, 0));
    EXPECT_EQ(run.Text(kAccessId), "3");
    EXPECT_EQ(run.Text(kValue1), "17");
    EXPECT_TRUE(run.IsEnabled(kSource));
    EXPECT_FALSE(run.IsEnabled(kDestination));

    // A click that selects no row empties the fields and lays nothing out.
    ASSERT_TRUE(run.ClickListBelowRows(kRuleList));
    EXPECT_EQ(run.Text(kAccessId), "");
    EXPECT_EQ(run.Text(kPorts), "");
    // With no row chosen, the action goes back to "Deny", its starting value.
    EXPECT_EQ(run.Text(kAction), "Deny");
    EXPECT_FALSE(run.IsEnabled(kSource));
    EXPECT_FALSE(run.IsEnabled(kDestination));
    EXPECT_FALSE(run.IsVisible(kValue1));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv4RulePage, TypedPortListsAreCheckedAsTheyAreTyped) {
  struct Case {
    const char* typed;
    const char* kept;  // nullptr: accepted as typed
  };
  // The port list is checked key by key. "9-3" passes although its range runs backward. On this
  // switch "24" passes but "25" is cut back to "2". "1a" loses the "a", "1--" keeps one dash, and
  // "3-5-7" loses only the "7". Each cut pops one "Input port error!" box.
  const Case cases[] = {
      {"1-5,7", nullptr}, {"24", nullptr}, {"9-3", nullptr},  {"1a", "1"},
      {"25", "2"},        {"1--", "1-"},   {"3-5-7", "3-5-"},
  };
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kKvn4520, kAccessProfileMode, kTcpProfile);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      // The boxes are cleared per case, so each count covers only that case's typing.
      ui_.ClearMessageBoxes();
      // Only a refused text pops a box, so an answer is queued only then.
      if (c.kept != nullptr)
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.TypeText(kPorts, c.typed));
      EXPECT_EQ(run.Text(kPorts), c.kept != nullptr ? c.kept : c.typed);
      ASSERT_EQ(ui_.MessageBoxes().size(), c.kept != nullptr ? 1u : 0u);
      if (c.kept != nullptr) {
        EXPECT_EQ(ui_.MessageBoxes().back().text, "Input port error!");
      }
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// On KRT4210 the CPU form hides the ports, Replace ToS and priority, and shows only the CPU list.
// Access IDs run from 1 to 65535, so 65536 is refused at Add.
TEST_F(Ipv4RulePage, Krt4210CpuModeHidesThePortsAndLimitsTheAccessIds) {
  Run(kRouters, [&](ModalDriver& run) {
    OpenPage(run, kKrt4210, kCpuProfileMode, kTcpProfile);
    EXPECT_FALSE(run.IsVisible(kPorts));
    EXPECT_FALSE(run.IsVisible(kReplaceTosBox));
    EXPECT_FALSE(run.IsVisible(kPriorityBox));
    EXPECT_TRUE(run.IsVisible(kCpuRuleList));
    EXPECT_FALSE(run.IsVisible(kRuleList));
    EXPECT_EQ(run.Text(kAccessIdLabel), "Access ID(1-65535)");
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.TypeText(kAccessId, "65536"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes().back().text, "Access ID range is error");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
