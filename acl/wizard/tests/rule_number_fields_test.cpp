// The rule pages' number fields: a text with no number at all is refused
// with the field's range message (it would be staged as a 0 nobody typed),
// and the Ethernet rule page's digits-only edits take no letter.
#include <string>
#include <vector>

#include "acl/wizard/tests/rule_page_fixture.h"

namespace corvane::tests {
namespace {

class RuleNumberFields : public RulePageTest {};

TEST_F(RuleNumberFields, ATextWithoutANumberIsRefusedWithTheFieldsMessage) {
  struct Case {
    const char* model;
    int mode;
    AclPage page;
    std::vector<int> boxes;
    Fields fields;  // typed over a rule that passes
    int add;
    const char* message;
  };
  const int A = kAccessProfileMode;
  const Case cases[] = {
      {"KVN4520", A, kIpv4RulePage, {}, {{341, "ab"}}, 343, "Dscp value range is 0 to 63"},
      {"KVN4520", A, kIpv4RulePage, {243}, {{245, "http"}}, 343, "value is 0 to 65535"},
      // 0 is in KRT4210's access-ID range, so "abc" went in as 0.
      {"KRT4210", A, kIpv6RulePage, {}, {{246, "abc"}}, 328, "Access ID range is error"},
      {"KRT4110", A, kIpv6RulePage, {}, {{252, "-"}}, 328, "Rxrate range is not error"},
      {"KVN4520", A, kIpv6RulePage, {}, {{344, "c"}}, 328, "Class value is 0 to 255!"},
      {"KRT4110", A, kPacketRulePage, {253}, {{252, "p"}}, 328, "Priority value range is 0 to 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.front().second);
    Run(kLab, [&](ModalDriver& run) {
      ChooseSwitch(run, c.model, c.mode);
      ACLWizardState& state = SheetOf(run).State();
      state.m_strIpv4Profile = {"5", "1", "4", "1", "4", "1", "1", "4", "1", "1", "1"};
      state.m_strIpv6Profile = {"5", "1", "1", "4"};
      state.m_strPacketProfileId = "5";
      OpenRulePage(run, c.page);
      const bool packet = c.page == kPacketRulePage;
      Type(run, {{packet ? 247 : 246, "7"}, {packet ? 250 : 248, "1"}});
      for (const int box : c.boxes)
        ASSERT_TRUE(run.ClickButton(box)) << box;
      Type(run, c.fields);
      ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.ClickButton(c.add));
      ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
      EXPECT_EQ(ui_.MessageBoxes().back().text, c.message);
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

// Access ID, 802.1P, Rx rate, priority, Replace DSCP and Replace ToS on
// KRT4220, whose page shows them all; each edit opened by its box first.
TEST_F(RuleNumberFields, TheEthernetRulePagesNumberEditsTakeDigitsOnly) {
  struct Case {
    int edit;
    int box;  // 0: none
  };
  const Case cases[] = {{246, 0}, {274, 0}, {252, 0}, {253, 250}, {390, 386}, {391, 387}};
  Run(kLab, [&](ModalDriver& run) {
    ChooseSwitch(run, "KRT4220", kAccessProfileMode);
    SheetOf(run).State().m_strEthProfile = {"5", "1", "4", "1", "1"};
    OpenRulePage(run, kEthernetRulePage);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.edit);
      if (c.box != 0) {
        ASSERT_TRUE(run.ClickButton(c.box));
      }
      ASSERT_TRUE(run.TypeText(c.edit, "1"));
      EXPECT_FALSE(run.TypeText(c.edit, "1x"));
      EXPECT_EQ(run.Text(c.edit), "1");
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_EQ(ui_.Errors().size(), std::size(cases));
  for (const std::string& error : ui_.Errors())
    EXPECT_NE(error.find("does not take the text \"1x\""), std::string::npos) << error;
}

}  // namespace
}  // namespace corvane::tests
