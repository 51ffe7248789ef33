// What the rule pages share: action codes both ways, the address use of a
// mask state, the Rx-rate check with a model's extra 0, the pending list
// with its profile copies kept in step, and the Replace DSCP / Replace ToS
// exclusion as the Ethernet, IPv6 and packet content pages bind it.
#include "acl/wizard/rule_page_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acl/wizard/choice_page.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

// Codes are chosen on the exact text, so any other text, an empty or lower-case one included, gets
// the deny code "1". On the CPU side Mirror and Deny both give "1".
TEST(RuleActionCodes, TextsGiveCodesAndCodesGiveTextsBack) {
  struct Case {
    const char* text;
    const char* access;
    const char* cpu;
  };
  const Case cases[] = {
      {"Permit", "2", "2"}, {"Mirror", "3", "1"}, {"Deny", "1", "1"},
      {"permit", "1", "1"},  // typed in lower case: deny, as the switches were always sent
      {"", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AccessActionCode(c.text), c.access);
    EXPECT_EQ(CpuActionCode(c.text), c.cpu);
  }
  // Read back, an empty access code names Deny. CpuActionText("3") is "Deny" even though
  // CpuActionCode gives no text the code "3".
  EXPECT_EQ(AccessActionText("2"), "Permit");
  EXPECT_EQ(AccessActionText("3"), "Mirror");
  EXPECT_EQ(AccessActionText(""), "Deny");
  EXPECT_EQ(CpuActionText("2"), "Permit");
  EXPECT_EQ(CpuActionText("3"), "Deny");
}

// The whole state text is matched: "4" uses both addresses, "3" the source, "2" the destination.
// "1", an empty text and "44" use neither, so a leading digit alone does not count.
TEST(RuleAddressUse, MaskStateNamesTheUsableAddresses) {
  struct Case {
    const char* state;
    bool source;
    bool destination;
  };
  const Case cases[] = {{"4", true, true},   {"3", true, false}, {"2", false, true},
                        {"1", false, false}, {"", false, false}, {"44", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const AddressUse use = AddressUseOf(c.state);
    EXPECT_EQ(use.source, c.source);
    EXPECT_EQ(use.destination, c.destination);
  }
}

// The range 64 to 1024000 is inclusive, so 63 and 1024001 fail. An empty field passes, and 0
// passes only with the model's flag. "x" fails even with the flag, since no number is read from
// it.
TEST(RuleRxRate, RangeOrTheModelsZero) {
  struct Case {
    const char* text;
    bool zeroAccepted;
    bool accepted;
  };
  const Case cases[] =
      {
          {"", false, true},        {"64", false, true}, {"1024000", false, true},
          {"63", true, false},      {"0", false, false}, {"0", true, true},
          {"x", true, false},  // no number: not the 0 the model takes
          {"1024001", true, false},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsAcceptedRxRate(c.text, {64, 1024000}, c.zeroAccepted), c.accepted);
  }
}

// `copies` gets a row at each rule's index, so a rule and its profile copy share a row number.
TEST(PendingRuleList, KeepsEachRulesProfileCopyAtItsIndex) {
  CListCtrl rules;
  CListCtrl copies;
  SetupPendingList(rules,
                   std::vector<PendingColumn>{{"ProfileID", 40}, {"AccessID", 40}, {"Port", 40}});
  SetupPendingList(copies, std::vector<PendingColumn>{{"1", 10}, {"2", 10}}, /*checkBoxes=*/true);
  PendingRules pending{rules, &copies};
  for (const char* accessId : {"1", "2", "3"}) {
    pending.Append(std::vector<std::string>{"5", accessId, "1-3"},
                   std::vector<std::string>{"5", std::string("p") + accessId});
  }
  // Holds matches the profile and the access ID together, so profile 6 fails although access ID 2
  // is pending.
  EXPECT_TRUE(pending.Holds("5", "2"));
  EXPECT_FALSE(pending.Holds("6", "2"));
  EXPECT_FALSE(pending.Holds("5", "4"));

  // With nothing selected, SelectedRow is -1, DeleteSelected leaves both lists alone, and reads at
  // -1 give empty text: two empty cells from ProfileAt(-1, 2).
  EXPECT_EQ(pending.SelectedRow(), -1);
  pending.DeleteSelected();
  EXPECT_EQ(rules.GetItemCount(), 3) << "nothing selected, nothing deleted";
  EXPECT_EQ(pending.Cell(-1, 1), "");
  EXPECT_EQ(pending.ProfileAt(-1, 2), (std::vector<std::string>{"", ""}));

  // Deleting row 1 removes it from both lists at once. The row below moves up with its copy:
  // access ID 3 with "p3".
  rules.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  pending.DeleteSelected();
  ASSERT_EQ(rules.GetItemCount(), 2);
  ASSERT_EQ(copies.GetItemCount(), 2);
  EXPECT_EQ(pending.Cell(1, 1), "3");
  EXPECT_EQ(pending.ProfileAt(1, 2), (std::vector<std::string>{"5", "p3"}));
  EXPECT_FALSE(pending.Holds("5", "2"));
}

// The tail both ways: what a row stages after its matched fields, and what a
// list click reads back from the same places.
TEST(RuleRowTails, StagedThenReadBackFromTheSameFields) {
  // Some fields carry stray text: priority "5x", ToS "07", Rx rate "064". The access row stages
  // the numbers read from them: 5, 7 and 64.
  const RuleRowTail typed = {.action = "Mirror",
                             .ports = "1-3",
                             .priorityTicked = true,
                             .priority = "5x",
                             .replaceDscpTicked = false,
                             .replaceDscp = "9",
                             .replaceTosTicked = true,
                             .replaceTos = "07",
                             .rxRate = "064"};
  struct Case {
    bool access;
    std::vector<std::string> staged;  // after the one matched field "m"
    RuleRowTail readBack;
  };
  // The CPU row stages only four fields. Mirror goes out as "1" and reads back as Deny, and the
  // priority, replacements and Rx rate are dropped.
  const Case cases[] = {
      {true,
       {"m", "1", "5", "2", "3", "1-3", "4", "7", "64"},
       {.action = "Mirror",
        .ports = "1-3",
        .priorityTicked = true,
        .priority = "5",
        .rxRate = "64"}},
      {false, {"m", "1", "4", "1-3"}, {.action = "Deny", .ports = "1-3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.access ? "access" : "cpu");
    std::vector<std::string> fields = {"m"};
    AppendRuleRowTail(typed, c.access, fields);
    EXPECT_EQ(fields, c.staged);

    CListCtrl list;
    // One column per staged field lets a single pending row hold the whole tail for RuleRowTailAt
    // to read back from row 0.
    std::vector<PendingColumn> columns(fields.size(), PendingColumn{"", 10});
    SetupPendingList(list, columns);
    PendingRules pending{list};
    pending.Append(fields);
    const RuleRowTail back = RuleRowTailAt(pending, 0, 1, c.access);
    // Only the action, ports, priority tick, priority and Rx rate are compared. The replacement
    // fields are not read back here.
    EXPECT_EQ(back.action, c.readBack.action);
    EXPECT_EQ(back.ports, c.readBack.ports);
    EXPECT_EQ(back.priorityTicked, c.readBack.priorityTicked);
    EXPECT_EQ(back.priority, c.readBack.priority);
    EXPECT_EQ(back.rxRate, c.readBack.rxRate);
  }
}

// On the IPv6 page for a model without limits (the replacements stay shown).
TEST_F(AclWizardTest, ReplaceDscpAndReplaceTosExcludeEachOther) {
  const ReplaceControls& c = kReplaceControls;
  Run(kCases, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));  // "kvn4620"
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    // The IPv6 profile is staged before the page is made active, so the rule page opens on profile
    // 5.
    SheetOf(run).State().m_strIpv6Profile = {"5", "1", "1", "4"};
    ASSERT_TRUE(SheetOf(run).SetActivePage(kIpv6RulePage));
    run.Pump();
    const CWnd& page = *SheetOf(run).PageAt(kIpv6RulePage);
    const auto ticked = [&](int box) { return page.IsDlgButtonChecked(box) == BST_CHECKED; };

    // Ticking ToS after DSCP unticks DSCP and moves the enabled edit and label to the ToS pair.
    // The two stay mutually exclusive.
    ASSERT_TRUE(run.ClickButton(c.dscpBox));
    EXPECT_TRUE(run.IsEnabled(c.dscpEdit));
    EXPECT_TRUE(run.IsEnabled(c.dscpLabel));
    EXPECT_FALSE(run.IsEnabled(c.tosEdit));
    ASSERT_TRUE(run.ClickButton(c.tosBox));
    EXPECT_TRUE(run.IsEnabled(c.tosEdit));
    EXPECT_TRUE(run.IsEnabled(c.tosLabel));
    EXPECT_FALSE(run.IsEnabled(c.dscpEdit));
    EXPECT_FALSE(ticked(c.dscpBox));
    // Unticking one disables both pairs.
    ASSERT_TRUE(run.ClickButton(c.tosBox));
    EXPECT_FALSE(run.IsEnabled(c.tosEdit));
    EXPECT_FALSE(run.IsEnabled(c.dscpEdit));
    EXPECT_FALSE(ticked(c.tosBox));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
