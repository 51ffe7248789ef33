// The rule profile selection page in a running wizard, on two KVN4520
// switches of the in-memory agent: the switch read in place on activation
// and on a change of device, Next without a clicked profile, the clicked
// profile handed on and its rule page opened, the choice kept over Back, and
// a list cut short told.
#include <memory>
#include <string>
#include <vector>

#include "acl/switch/tests/lost_answers.h"
#include "acl/wizard/choice_page.h"
#include "acl/wizard/rule_profile_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemorySwitch;
using platform::snmp::Value;
using platform::snmp::ValueKind;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kFirst = "10.0.5.1";
constexpr const char* kSecond = "10.0.5.2";
constexpr int kDeviceBox = 216;
constexpr int kDetailList = 276;

// A profile row of a KVN4520 table, INTEGER cells: column 1 the ID, column
// c the number id * 100 + c.
void PutProfile(MemorySwitch& sw, const std::string& table, int columns, int id) {
  for (int c = 1; c <= columns; ++c) {
    const Value value{.kind = ValueKind::kInteger, .number = c == 1 ? id : id * 100 + c};
    sw.Put(platform::snmp::ParseOid("1.3.6.1.4.1.171.12.9." + table + "." + std::to_string(c) +
                                    "." + std::to_string(id))
               .value(),
           value);
  }
}

class RuleProfilePage : public AclWizardTest {
 protected:
  void SetUp() override {
    AclWizardTest::SetUp();
    MemorySwitch& first = agent_->AddSwitch(kFirst);
    first.SetCommunities("read-51", "write-51");
    PutProfile(first, "2.1.1", 10, 1);  // Ethernet 1
    PutProfile(first, "2.2.1", 22, 3);  // IPv4 3
    MemorySwitch& second = agent_->AddSwitch(kSecond);
    second.SetCommunities("read-52", "write-52");
    PutProfile(second, "2.4.1", 9, 5);  // IPv6 5
  }

  // Chooses both Lab switches, the access mode and "Create Rule".
  static void OpenPage(ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActiveIndex(), kRuleProfilePage);
  }
};

TEST_F(RuleProfilePage, ReadsInPlaceAndHandsTheClickedProfileOn) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run);
    // Read before the page shows: no waiting.
    EXPECT_EQ(run.ListColumnTitles(kSummaryList),
              (std::vector<std::string>{"ProfileID", "ProfileType", "Owner"}));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"1", "Ethernet", "ACL"}, {"3", "IPv4", "ACL"}}));
    EXPECT_EQ(run.PageCaption(), "Add Rules:Select Profile");
    EXPECT_FALSE(run.IsVisible(kDetailList));

    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kRuleProfilePage);
    EXPECT_EQ(ui_.MessageBoxes().back().text,
              "Have not profile,can not add rule!Please select profile first!");

    ASSERT_TRUE(run.ClickListCell(kSummaryList, 1, 0));
    EXPECT_TRUE(run.IsVisible(kDetailList));
    ASSERT_GE(run.ListRows(kDetailList).size(), 2u);
    EXPECT_EQ(run.ListRows(kDetailList)[0], (std::vector<std::string>{"Profile ID", "3"}));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kIpv4RulePage);
    const ACLWizardState& state = SheetOf(run).State();
    EXPECT_EQ(state.m_strIpv4Profile[0], "3");
    // Table column 3 (data-list column 2) is the IPv4 profile's third value.
    EXPECT_EQ(state.m_strIpv4Profile[2], "303");

    // Back and a new activation keep the choice, though nothing is clicked.
    ASSERT_TRUE(run.PressBack());
    ASSERT_EQ(run.ActiveIndex(), kRuleProfilePage);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kIpv4RulePage);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(RuleProfilePage, ADeviceChangeReadsTheSecondSwitch) {
  Run(kLab, [&](ModalDriver& run) {
    OpenPage(run);
    ASSERT_TRUE(run.PickCombo(kDeviceBox, kSecond));
    EXPECT_EQ(run.ListRows(kSummaryList), (Rows{{"5", "IPv6", "ACL"}}));
    EXPECT_TRUE(run.ListRows(kEthernetList).empty());
    EXPECT_TRUE(run.ListRows(kIpv4List).empty());

    ASSERT_TRUE(run.ClickListCell(kSummaryList, 0, 0));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kIpv6RulePage);
    EXPECT_EQ(SheetOf(run).State().m_strIpv6Profile[0], "5");
    EXPECT_EQ(SheetOf(run).State().m_strIpv6Profile[3], "504");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// A list cut short (an answer lost, as one holding a number wider than its
// field is; a switch that answers nothing) lists the profiles read before
// the cut and says so, on activation and on a change of device; a whole
// read says nothing.
TEST_F(RuleProfilePage, AListCutShortListsTheProfilesReadAndSaysSo) {
  const std::string kProfilesCutShort =
      "The list of profiles could not be read to its end: the switch may hold more than it shows.";
  const struct {
    const char* name;
    std::vector<std::string> lost;  // answers naming these objects are lost
    bool secondSilent;              // the second switch, then picked, answers nothing
    Rows listed;
  } kCases[] = {
      {"IPv4 profile 3's answer lost",
       {"1.3.6.1.4.1.171.12.9.2.2.1.1.3"},
       false,
       {{"1", "Ethernet", "ACL"}}},
      {"the second switch picked, silent to reads", {}, true, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    agent_->Find(kSecond)->SetSilent(c.secondSilent);
    transport_.reset();
    transport_.emplace(std::make_shared<LostAnswers>(agent_, c.lost));
    Run(kLab, [&](ModalDriver& run) {
      ui_.QueueAnswer(IDOK);
      OpenPage(run);
      if (c.secondSilent) {
        EXPECT_TRUE(ui_.MessageBoxes().empty()) << "the first switch was read whole";
        ASSERT_TRUE(run.PickCombo(kDeviceBox, kSecond));
      }
      EXPECT_EQ(run.ListRows(kSummaryList), c.listed);
      EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{kProfilesCutShort});
      EXPECT_TRUE(run.PressCancel());
    });
    ui_.ClearMessageBoxes();
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
