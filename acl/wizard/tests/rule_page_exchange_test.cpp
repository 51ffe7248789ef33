// The rule pages' own data exchange (showing their fields on activation and
// on a click on a pending rule) sets the port list's text, whose typing check
// then runs in the middle of it: the fields shown and staged are the ones of
// this visit and of the rule clicked, never those the controls held before.
#include <array>
#include <string>
#include <vector>

#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

constexpr int kAccessId = 246;
constexpr int kAction = 313;
constexpr int kPriorityBox = 250;
constexpr int kPriority = 253;
constexpr int kRxRate = 252;
constexpr int kPorts = 248;

// The IPv6 rule page (dialog 234).
constexpr int kClass = 344;
constexpr int kSource = 345;
constexpr int kDestination = 346;
constexpr int kFlowLabel = 347;
constexpr int kIpv6Add = 328;
constexpr int kIpv6Rules = 329;
constexpr int kIpv6CpuRules = 363;

// The IPv4 rule page (dialog 232).
constexpr int kProtocolBox = 243;
constexpr int kValue1 = 245;
constexpr int kValue2 = 247;
constexpr int kReplaceDscp = 254;
constexpr int kVlan = 320;
constexpr int kDscp = 341;
constexpr int kIpv4Add = 343;
constexpr int kReplaceDscpBox = 354;
constexpr int kIpv4Rules = 210;

// The packet content rule page (dialog 237).
constexpr int kPacketAction = 313;

// Every IPv6 field in use; an IPv4 TCP profile with every field in use.
const std::array<std::string, 4> kIpv6Profile = {"5", "1", "1", "4"};
const std::array<std::string, 11> kTcpProfile = {"3", "1", "4", "1", "4", "1",
                                                 "1", "4", "1", "1", "1"};

class RulePageExchange : public RulePageTest {};

// A visit that types everything and adds nothing, then a second visit that
// types an access ID and ports: the row holds what the second visit typed.
TEST_F(RulePageExchange, TheIpv6PageOpenedAgainStagesOnlyWhatWasTypedThen) {
  struct Case {
    int mode;
    StagingKind file;
    Rows staged;
  };
  const Case cases[] = {
      {kAccessProfileMode,
       StagingKind::kIpv6Rules,
       {{"5", "8", "", "", "", "", "2", "", "2", "2", "2", "4", "", ""}}},
      {kCpuProfileMode,
       StagingKind::kCpuIpv6Rules,
       {{"5", "8", "", "", "", "", "2", "4", "2", "", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Run(kLab, [&](ModalDriver& run) {
      ChooseSwitch(run, "KVN4520", c.mode);
      SheetOf(run).State().m_strIpv6Profile = kIpv6Profile;
      OpenRulePage(run, kIpv6RulePage);
      if (c.mode == kAccessProfileMode) {
        ASSERT_TRUE(run.ClickButton(kPriorityBox));
        Type(run, {{kPriority, "5"}, {kRxRate, "100"}});
      }
      Type(run, {{kAccessId, "7"},
                 {kClass, "3"},
                 {kFlowLabel, "ff"},
                 {kSource, "fe80::1"},
                 {kDestination, "::2"},
                 {kPorts, "1-3"}});

      OpenRulePage(run, kIpv6RulePage);
      for (const int id :
           {kAccessId, kClass, kFlowLabel, kSource, kDestination, kPorts, kPriority, kRxRate})
        EXPECT_EQ(run.Text(id), "") << id;
      Type(run, {{kAccessId, "8"}, {kPorts, "2"}});
      ASSERT_TRUE(run.ClickButton(kIpv6Add));
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(Staged(c.file), c.staged);
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

// Two rules whose every field differs; a click on each shows that rule's
// fields, whichever was entered last.
TEST_F(RulePageExchange, AClickOnAPendingRuleShowsEveryFieldOfThatRule) {
  struct Field {
    int id;
    const char* first;
    const char* second;
    const char* firstShown = nullptr;  // the staged form, when it differs
    const char* secondShown = nullptr;
  };
  struct Case {
    const char* model;
    AclPage page;
    std::vector<int> boxes;  // ticked before each rule
    std::vector<Field> fields;
    int add;
    int list;
  };
  const Case cases[] = {
      {"KVN4520",
       kIpv6RulePage,
       {kPriorityBox},
       {{kAccessId, "1", "2"},
        {kClass, "3", "4"},
        {kFlowLabel, "A", "B", "0000000A", "0000000B"},
        {kSource, "fe80::1", "fe80::2", "FE800000000000000000000000000001",
         "FE800000000000000000000000000002"},
        {kDestination, "::3", "::4", "00000000000000000000000000000003",
         "00000000000000000000000000000004"},
        {kPorts, "1", "2"},
        {kPriority, "5", "6"},
        {kRxRate, "100", "200"},
        {kAction, "Mirror", "Deny"}},
       kIpv6Add,
       kIpv6Rules},
      {"KVN4420-10",
       kIpv4RulePage,
       {kProtocolBox, kPriorityBox, kReplaceDscpBox},
       {{kAccessId, "1", "2"},
        {kVlan, "v1", "v2"},
        {kDscp, "3", "4"},
        {kValue1, "80", "81"},
        {kValue2, "8080", "8081"},
        {kPorts, "1", "2"},
        {kPriority, "5", "6"},
        {kRxRate, "100", "200"},
        {kReplaceDscp, "10", "11"},
        {kAction, "Mirror", "Deny"}},
       kIpv4Add,
       kIpv4Rules},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Run(kLab, [&](ModalDriver& run) {
      ChooseSwitch(run, c.model, kAccessProfileMode);
      SheetOf(run).State().m_strIpv6Profile = kIpv6Profile;
      SheetOf(run).State().m_strIpv4Profile = kTcpProfile;
      OpenRulePage(run, c.page);
      for (const bool first : {true, false}) {
        for (const int box : c.boxes) {
          if (run.Check(box) != BST_CHECKED) {
            ASSERT_TRUE(run.ClickButton(box)) << box;
          }
        }
        for (const Field& field : c.fields) {
          const char* text = first ? field.first : field.second;
          if (field.id == kAction) {
            ASSERT_TRUE(run.PickCombo(field.id, text));
          } else {
            ASSERT_TRUE(run.TypeText(field.id, text)) << field.id;
          }
        }
        ASSERT_TRUE(run.ClickButton(c.add));
      }
      ASSERT_EQ(run.ListRows(c.list).size(), 2u);
      for (const int row : {0, 1, 0}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(run.ClickListCell(c.list, row, 0));
        for (const Field& field : c.fields) {
          const char* typed = row == 0 ? field.first : field.second;
          const char* shown = row == 0 ? field.firstShown : field.secondShown;
          EXPECT_EQ(run.Text(field.id), shown != nullptr ? shown : typed) << field.id;
        }
      }
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

// The action box is reset to "Permit" on every visit, in every form.
TEST_F(RulePageExchange, ThePacketPageOpenedAgainShowsPermit) {
  struct Case {
    const char* model;
    int mode;
  };
  const Case cases[] = {
      {"KVN4420-10", kAccessProfileMode},  // chunks
      {"KRT4110", kAccessProfileMode},     // items
      {"KRT4210", kAccessProfileMode},     // windows
      {"KVN4520", kCpuProfileMode},        // CPU windows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Run(kLab, [&](ModalDriver& run) {
      ChooseSwitch(run, c.model, c.mode);
      SheetOf(run).State().m_strPacketProfileId = "5";
      OpenRulePage(run, kPacketRulePage);
      ASSERT_TRUE(run.PickCombo(kPacketAction, "Deny"));
      OpenRulePage(run, kPacketRulePage);
      EXPECT_EQ(run.Text(kPacketAction), "Permit");
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
