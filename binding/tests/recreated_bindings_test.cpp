// A binding Apply to Switch creates again for a MAC or port edit keeps what
// the person did not change, or the person is told what it now is; a
// request the switch did not answer is followed by asking the switch again,
// and the message says what it holds.
#include <gtest/gtest.h>

#include <ostream>

#include "binding/binding_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/global_page_fixture.h"

namespace tessmar::tests {
namespace {

// In Manually, 10.0.0.2 (InActive, ACL on every model that shows them) gets
// another MAC; Apply destroys it and creates it again.
class RecreatedBindingTest : public GlobalPageTest {
 protected:
  static constexpr const char* kNewMac = "0011223344AB";

  // Through the pages: the MAC edited, on to the global page; the SET log
  // of Apply.
  Texts EditTheMacAndApply(ModalDriver& run) {
    if (OpenBindingPage(run, kManually) == nullptr)
      return {"no binding page"};
    EXPECT_TRUE(run.ClickListCell(kBindingListId, 1, 1));
    EXPECT_EQ(run.Text(kEditorIpId), "10.0.0.2");
    EXPECT_TRUE(run.TypeText(kEditorMacId, kNewMac));
    EXPECT_TRUE(run.ClickButton(kEntryUpdateId));
    if (OpenGlobalPage(run, std::nullopt) == nullptr)
      return {"no global page"};
    return BindingSets(Apply(run, false));
  }

  // 10.0.0.2 as the switch now holds it; nothing when it lacks it.
  std::optional<BindingEntry> SecondHeld() const {
    for (const BindingEntry& row : ReadBack()) {
      if (row.ip == "10.0.0.2")
        return row;
    }
    return std::nullopt;
  }
};

struct KeptCase {
  const char* name;
  const char* model;
  const char* refused;  // a column of 10.0.0.2 whose SETs the switch refuses
  Texts sets;           // after the destroy
  BindingEntry held;    // 10.0.0.2 read again
  std::string message;
  friend void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }
};

const KeptCase kKeptCases[] = {
    // Three records: the status and the mode are given back.
    {"KRT4210",
     "KRT4210",
     nullptr,
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4", "T.5.10.0.0.2=1",
      "T.6.10.0.0.2=2"},
     {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"},
     kApplied},
    {"KVN4620",
     "KVN4620",
     nullptr,
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=6000000000000000", "T.3.10.0.0.2=4",
      "T.5.10.0.0.2=1", "T.6.10.0.0.2=2"},
     {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"},
     kApplied},
    // The switch refuses the status: the binding is now Active.
    {"StatusRefused",
     "KRT4210",
     "5",
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4", "T.5.10.0.0.2=1",
      "T.6.10.0.0.2=2"},
     {"10.0.0.2", "0011223344AB", "2-3", "Active", "ACL"},
     std::string(kApplied) + " 10.0.0.2 is now Active, ACL."},
    // The create names the mode; the status is the row state, as created.
    {"KVN4520",
     "KVN4520",
     nullptr,
     {"T.2.10.0.0.2=0011223344AB", "T.3.10.0.0.2=60000000", "T.4.10.0.0.2=4", "T.6.10.0.0.2=2"},
     {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"},
     kApplied},
    // No status or mode column: the switch's own.
    {"KVN442010",
     "KVN4420-10",
     nullptr,
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4"},
     {"10.0.0.2", "0011223344AB", "2-3", "", ""},
     std::string(kApplied) + " 10.0.0.2 was written anew with the switch's own status and mode."},
};

class KeptValuesTest : public RecreatedBindingTest,
                       public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptValuesTest, AMacEditKeepsTheStatusAndModeOrSaysWhatTheyAre) {
  const KeptCase& c = GetParam();
  UseModel(c.model);
  if (c.refused)
    switch_->Refuse(*platform::snmp::ParseOid(kTable + std::string(c.refused) + ".10.0.0.2"));
  const int stateColumn = std::string(c.model) == "KVN4520" ? 4 : 3;
  Run(kLab, [&](ModalDriver& run) {
    EXPECT_EQ(EditTheMacAndApply(run),
              Joined({{"T." + std::to_string(stateColumn) + ".10.0.0.2=6"}, c.sets}));
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_FALSE(ui_.MessageTexts().empty());
  EXPECT_EQ(ui_.MessageTexts().back(), c.message);
  EXPECT_EQ(SecondHeld(), c.held);
}

INSTANTIATE_TEST_SUITE_P(Models, KeptValuesTest, ::testing::ValuesIn(kKeptCases),
                         &CaseName<KeptCase>);

// Answers lost on a KRT4220: the message says what the switch holds of
// 10.0.0.2 when asked again.
using Rule = BendingTransport::Rule;

// No answer to SETs whose first binding is `oid`, nor, with `gets`, to GETs.
Rule AnswerLost(const std::string& oid, bool gets = false) {
  const platform::snmp::Oid lost = *platform::snmp::ParseOid(oid);
  return [lost, gets](const platform::snmp::Request& request,
                      std::optional<platform::snmp::Response> answer) {
    if (gets && request.type == platform::snmp::PduType::kGet)
      return std::optional<platform::snmp::Response>();
    const bool named = request.type == platform::snmp::PduType::kSet && !request.bindings.empty() &&
                       request.bindings[0].oid == lost;
    return named ? std::optional<platform::snmp::Response>() : answer;
  };
}

struct LostCase {
  const char* name;
  bool modeOnly;        // the person gives 10.0.0.2 the mode ARP, not another MAC
  bool removalRefused;  // the switch does not take the destroy
  Rule rule;
  Texts sets;
  std::optional<BindingEntry> held;
  std::string message;
  friend void PrintTo(const LostCase& c, std::ostream* out) { *out << c.name; }
};

const std::string kDestroy = std::string(kTable) + "3.10.0.0.2";
const std::string kMacCell = std::string(kTable) + "2.10.0.0.2";
const std::string kRemovalLost =
    "Apply to Switch stopped: the switch did not answer the removal of binding 10.0.0.2. Not "
    "written: 1 binding entry(ies), 52 port setting(s), the global settings, the configuration "
    "save.";
const BindingEntry kHeldAnew = {"10.0.0.2", "0011223344AB", "2-3", "Active", "ACL"};

const LostCase kLostCases[] = {
    {"RemovalTaken",
     false,
     false,
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     std::nullopt,
     kRemovalLost + " 10.0.0.2 was removed and not written back."},
    {"RemovalNotTaken",
     false,
     true,
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     kHeldSecond,
     kRemovalLost + " 10.0.0.2 is still on the switch as it was."},
    // A mode change alone: the binding held is the one it was, not one
    // written with the same MAC and ports.
    {"ModeChangeRemovalNotTaken",
     true,
     true,
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     kHeldSecond,
     kRemovalLost + " 10.0.0.2 is still on the switch as it was."},
    {"AskedAgainUnanswered",
     false,
     false,
     AnswerLost(kDestroy, true),
     {"T.3.10.0.0.2=6"},
     std::nullopt,
     kRemovalLost +
         " The switch did not answer when asked again: binding 10.0.0.2 may have been removed."},
    // The create taken, its answer lost: written anew, with the switch's
    // default status.
    {"CreationTaken", false, false, AnswerLost(kMacCell),
     Joined({{"T.3.10.0.0.2=6"}, Created("10.0.0.2", "0011223344AB", "6000000000000000", "2")}),
     kHeldAnew,
     "Apply to Switch stopped: the switch did not answer binding 10.0.0.2. Not written: 52 port "
     "setting(s), the global settings, the configuration save. 10.0.0.2 was written anew. "
     "10.0.0.2 is now Active, ACL."},
};

class LostAnswerTest : public RecreatedBindingTest,
                       public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostAnswerTest, TheMessageSaysWhatTheSwitchHolds) {
  const LostCase& c = GetParam();
  UseModel("KRT4220");
  if (c.removalRefused)
    switch_->Refuse(*platform::snmp::ParseOid(kDestroy));
  const auto bending = AnswerThroughBending();
  Run(kLab, [&](ModalDriver& run) {
    if (OpenBindingPage(run, kManually) == nullptr)
      return;
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, 1));
    if (c.modeOnly)
      ASSERT_TRUE(run.PickCombo(kEditorModeId, "ARP"));
    else
      ASSERT_TRUE(run.TypeText(kEditorMacId, kNewMac));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    bending->Bend(c.rule);
    EXPECT_EQ(BindingSets(Apply(run, false)), c.sets);
    bending->Bend({});
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_FALSE(ui_.MessageTexts().empty());
  EXPECT_EQ(ui_.MessageTexts().back(), c.message);
  EXPECT_EQ(SecondHeld(), c.held);
}

INSTANTIATE_TEST_SUITE_P(Answers, LostAnswerTest, ::testing::ValuesIn(kLostCases),
                         &CaseName<LostCase>);

}  // namespace
}  // namespace tessmar::tests
