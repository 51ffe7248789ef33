// The IPv6 rule page in a running wizard on the two KVN4520 Lab switches:
// the inputs it refuses with their messages, the staging rows of the rules
// it adds in both modes, the fields a profile leaves unusable, and the
// typing check of the port list.
#include <string>
#include <vector>

#include "acl/staging/staging_files.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/ipv6_rule_step.h"
#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

constexpr int kAccessId = 246;
constexpr int kAction = 313;
constexpr int kPriorityBox = 250;
constexpr int kPriority = 253;
constexpr int kClass = 344;
constexpr int kSource = 345;
constexpr int kDestination = 346;
constexpr int kFlowLabel = 347;
constexpr int kPorts = 248;
constexpr int kRxRate = 252;
constexpr int kAdd = 328;

class Ipv6RulePage : public RulePageTest {
 protected:
  // Chooses both Lab switches and `mode`, then opens the page for the IPv6
  // profile `profile` as the rule profile selection page hands it on.
  void OpenPage(ModalDriver& run, int mode, std::array<std::string, 4> profile) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(mode == kAccessProfileMode ? kChoiceRadio1 : kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    SheetOf(run).State().m_strIpv6Profile = profile;
    ASSERT_TRUE(SheetOf(run).SetActivePage(kIpv6RulePage));
    run.Pump();
    ASSERT_EQ(run.ActiveIndex(), kIpv6RulePage);
  }
};

const std::array<std::string, 4> kFullProfile = {"5", "1", "1", "4"};

TEST_F(Ipv6RulePage, RefusesEachBadInputWithItsMessage) {
  struct Case {
    int field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {kAccessId, "", "Access ID  can not null!"},
      {kAccessId, "129", "Access ID range is error"},  // KVN4520: 1 to 128
      {kClass, "256", "Class value is 0 to 255!"},
      {kPriority, "8", "Priority value range is 0 to 7"},
      {kRxRate, "156250", "Rxrate range is not error"},
      {kFlowLabel, "FG", "Invalid Flowlabel value!"},
      {kSource, "fe80::zz", "An IPv6 address is 32 hex digits or IPv6 text, such as 2001:db8::1."},
      {kDestination, "1:2", "An IPv6 address is 32 hex digits or IPv6 text, such as 2001:db8::1."},
      {kPorts, "", "Port can not null!"},
  };
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode, kFullProfile);
    ASSERT_TRUE(run.ClickButton(kPriorityBox));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      Type(run, {{kAccessId, "7"},
                 {kPorts, "1-3"},
                 {kClass, ""},
                 {kPriority, ""},
                 {kRxRate, ""},
                 {kFlowLabel, ""},
                 {kSource, ""},
                 {kDestination, ""}});
      ASSERT_TRUE(run.TypeText(c.field, c.text));
      ui_.QueueAnswer(IDOK);
      const std::size_t before = ui_.MessageBoxes().size();
      ASSERT_TRUE(run.ClickButton(kAdd));
      ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
      EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
      EXPECT_TRUE(run.ListRows(329).empty());
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv6RulePage, StagesTheRulesItAddsInBothModes) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode, kFullProfile);
    Type(run, {{kAccessId, "12x"},
               {kClass, "3"},
               {kFlowLabel, "ff"},
               {kSource, "fe80::1"},
               {kDestination, "20010db8000000000000000000000002"},
               {kPorts, "1-3"},
               {kRxRate, "100"}});
    ASSERT_TRUE(run.ClickButton(kPriorityBox));
    ASSERT_TRUE(run.TypeText(kPriority, "5"));
    ASSERT_TRUE(run.PickCombo(kAction, "Mirror"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    // The priority box unticked (its text still goes into the row), the
    // action Deny, a range out of order.
    ASSERT_TRUE(run.ClickButton(kPriorityBox));
    Type(run, {{kAccessId, "13"},
               {kClass, ""},
               {kFlowLabel, ""},
               {kSource, ""},
               {kDestination, ""},
               {kPorts, "9-3"},
               {kRxRate, ""}});
    ASSERT_TRUE(run.PickCombo(kAction, "Deny"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    // The same access ID again: dropped without a word.
    ASSERT_TRUE(run.TypeText(kAccessId, "12"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kRuleConfirmPage);
    EXPECT_EQ(SheetOf(run).State().m_nRuleType, kIpv6RuleType);
    EXPECT_EQ(Staged(StagingKind::kIpv6Rules),
              (Rows{{"5", "12", "3", "000000FF", "FE800000000000000000000000000001",
                     "20010DB8000000000000000000000002", "1", "5", "2", "3", "1-3", "4", "", "100"},
                    {"5", "13", "", "", "", "", "2", "5", "2", "1", "9-3", "4", "", ""}}));
    EXPECT_TRUE(run.PressCancel());
  });
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kCpuProfileMode, kFullProfile);
    EXPECT_EQ(run.Text(232), "Access ID(1-100)");
    Type(run, {{kAccessId, "7"}, {kSource, "::1"}, {kPorts, "2"}});
    ASSERT_TRUE(run.ClickButton(kAdd));
    Type(run, {{kAccessId, "8"}, {kSource, ""}});
    ASSERT_TRUE(run.PickCombo(kAction, "Mirror"));
    ASSERT_TRUE(run.ClickButton(kAdd));
    ASSERT_TRUE(run.PressNext());
    // Nine fields a row, read back with the confirmation page's fourteen.
    EXPECT_EQ(Staged(StagingKind::kCpuIpv6Rules),
              (Rows{{"5", "7", "", "", "00000000000000000000000000000001", "", "2", "4", "2", "",
                     "", "", "", ""},
                    {"5", "8", "", "", "", "", "1", "4", "2", "", "", "", "", ""}}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv6RulePage, TheProfileDecidesWhichFieldsAreUsable) {
  Run(kLab, [&](ModalDriver& run) {
    // Class and flow label not used; the source address only.
    OpenPage(run, kAccessProfileMode, {"6", "2", "2", "3"});
    EXPECT_FALSE(run.IsEnabled(kClass));
    EXPECT_FALSE(run.IsEnabled(kFlowLabel));
    EXPECT_TRUE(run.IsEnabled(kSource));
    EXPECT_FALSE(run.IsEnabled(kDestination));
    // KVN4520 has no replacements.
    EXPECT_FALSE(run.IsVisible(386));
    EXPECT_FALSE(run.IsVisible(387));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(Ipv6RulePage, ALetterTypedIntoThePortsIsRemovedWithOneMessage) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run, kAccessProfileMode, kFullProfile);
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.TypeText(kPorts, "1a"));
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes().back().text, "Input port error!");
    EXPECT_EQ(run.Text(kPorts), "1");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
