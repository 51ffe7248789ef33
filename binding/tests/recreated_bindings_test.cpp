// A binding Apply to Switch creates again for a MAC or port edit keeps what
// the person did not change, or the person is told what it now is; a
// request the switch did not answer is followed by asking the switch again,
// and the message says what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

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
     std::string(kApplied) + " 10.0.0.2 was written anew."},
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
  EXPECT_EQ(HeldBinding("10.0.0.2"), c.held);
}

INSTANTIATE_TEST_SUITE_P(Models, KeptValuesTest, ::testing::ValuesIn(kKeptCases),
                         &CaseName<KeptCase>);

// KRT4210 and KVN4620 create rows without a mode. A backup of the switch's
// own rows in which 10.0.0.2 has a new MAC and no status or mode (as Backup
// writes a row ">>" moved in) is restored in Manually and applied: the
// binding gets back the switch's status and mode; where the switch's mode
// was not read, the message names the mode it now has.
struct RestoredModeCase {
  const char* name;
  const char* model;
  bool modeNotRead;  // 10.0.0.2's mode cell holds no INTEGER
  Texts sets;        // after the destroy
  BindingEntry held;
  std::string message;
  friend void PrintTo(const RestoredModeCase& c, std::ostream* out) { *out << c.name; }
};

const RestoredModeCase kRestoredModeCases[] = {
    {"KRT4210",
     "KRT4210",
     false,
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4", "T.5.10.0.0.2=1",
      "T.6.10.0.0.2=2"},
     {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"},
     kApplied},
    {"KVN4620",
     "KVN4620",
     false,
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=6000000000000000", "T.3.10.0.0.2=4",
      "T.5.10.0.0.2=1", "T.6.10.0.0.2=2"},
     {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"},
     kApplied},
    {"ModeNotRead",
     "KRT4210",
     true,
     {"T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4", "T.5.10.0.0.2=1"},
     {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ARP"},
     std::string(kApplied) + " 10.0.0.2 is now InActive, ARP."},
};

class RestoredModeTest : public RecreatedBindingTest,
                         public ::testing::WithParamInterface<RestoredModeCase> {};

TEST_P(RestoredModeTest, ARowWithoutAModeKeepsTheSwitchsMode) {
  const RestoredModeCase& c = GetParam();
  UseModel(c.model);
  if (c.modeNotRead)
    Put(*switch_, kTable + std::string("6.10.0.0.2"), Octets("\x02"));
  std::vector<BindingEntry> rows = ReadBack();
  const auto second = std::find_if(rows.begin(), rows.end(),
                                   [](const BindingEntry& row) { return row.ip == "10.0.0.2"; });
  ASSERT_NE(second, rows.end());
  *second = {"10.0.0.2", kNewMac, second->port, "", ""};
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, rows));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_EQ(run.ListRows(kBindingListId)[1],
              (std::vector<std::string>{"10.0.0.2", kNewMac, "2-3", "", ""}));
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run, false)), Joined({{"T.3.10.0.0.2=6"}, c.sets}));
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_FALSE(ui_.MessageTexts().empty());
  EXPECT_EQ(ui_.MessageTexts().back(), c.message);
  EXPECT_EQ(HeldBinding("10.0.0.2"), c.held);
}

INSTANTIATE_TEST_SUITE_P(Models, RestoredModeTest, ::testing::ValuesIn(kRestoredModeCases),
                         &CaseName<RestoredModeCase>);

// Answers lost, late or unclear, on a KRT4220 unless a case names another
// model: the message says what the switch showed when asked, and nothing
// more; the switch read back shows the text is true.
using Rule = BendingTransport::Rule;

bool Names(const platform::snmp::Request& request, platform::snmp::PduType type,
           const platform::snmp::Oid& first) {
  return request.type == type && !request.bindings.empty() && request.bindings[0].oid == first;
}

// No answer to SETs whose first binding is `oid`; GETs unanswered (`gets`
// kNoAnswer) or answered with error status `gets` at `index`.
constexpr long kNoAnswer = -1;
Rule AnswerLost(const std::string& oid, std::optional<long> gets = std::nullopt, long index = 1) {
  const platform::snmp::Oid lost = *platform::snmp::ParseOid(oid);
  return [lost, gets, index](const platform::snmp::Request& request,
                             std::optional<platform::snmp::Response> answer) {
    if (gets && request.type == platform::snmp::PduType::kGet) {
      if (*gets == kNoAnswer || !answer)
        return std::optional<platform::snmp::Response>();
      answer->errorStatus = *gets;
      answer->errorIndex = index;
      return answer;
    }
    return Names(request, platform::snmp::PduType::kSet, lost)
               ? std::optional<platform::snmp::Response>()
               : answer;
  };
}

// The give-back SETs of `cells` arrive late: each is taken but its answer
// lost, and a GET of the cells that follows is answered as the switch held
// them before the SET arrived (`before`, each cell's value).
Rule GiveBackLate(const std::vector<std::pair<std::string, long>>& before) {
  std::vector<std::pair<platform::snmp::Oid, long>> cells;
  for (const auto& [oid, value] : before)
    cells.emplace_back(*platform::snmp::ParseOid(oid), value);
  return [cells](const platform::snmp::Request& request,
                 std::optional<platform::snmp::Response> answer) {
    for (const auto& [cell, value] : cells) {
      if (Names(request, platform::snmp::PduType::kSet, cell))
        return std::optional<platform::snmp::Response>();
      if (!answer || request.type != platform::snmp::PduType::kGet)
        continue;
      for (platform::snmp::VarBind& binding : answer->bindings) {
        if (binding.oid == cell)
          binding.value = Integer(value);
      }
    }
    return answer;
  };
}

struct LostCase {
  const char* name;
  bool modeOnly;         // the person gives 10.0.0.2 the mode ARP, not another MAC
  SwitchChange prepare;  // the switch's objects before the run
  SwitchChange atApply;  // and just before Apply (someone else's change)
  Rule rule;
  Texts sets;
  std::optional<BindingEntry> held;
  std::string message;
  const char* model = "KRT4220";
  friend void PrintTo(const LostCase& c, std::ostream* out) { *out << c.name; }
};

const std::string kDestroy = std::string(kTable) + "3.10.0.0.2";
const std::string kMacCell = std::string(kTable) + "2.10.0.0.2";
const std::string kStatusCell = std::string(kTable) + "5.10.0.0.2";
const std::string kModeCell = std::string(kTable) + "6.10.0.0.2";
const std::string kRemovalLost =
    "Apply to Switch stopped: the switch did not answer the removal of binding 10.0.0.2. Not "
    "written: 1 binding entry(ies), 52 port setting(s), the global settings, the configuration "
    "save.";
const BindingEntry kHeldAnew = {"10.0.0.2", "0011223344AB", "2-3", "Active", "ACL"};
const BindingEntry kKeptAnew = {"10.0.0.2", "0011223344AB", "2-3", "InActive", "ACL"};
// The MAC edit as Apply writes it: destroy, create, the status given back.
const Texts kEditSets = Joined({{"T.3.10.0.0.2=6"},
                                Created("10.0.0.2", "0011223344AB", "6000000000000000", "2"),
                                {"T.5.10.0.0.2=1"}});

void RefuseTheRemoval(platform::snmp::MemorySwitch& s) {
  s.Refuse(*platform::snmp::ParseOid(kDestroy));
}

const LostCase kLostCases[] = {
    {"RemovalTaken",
     false,
     {},
     {},
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     std::nullopt,
     kRemovalLost + " 10.0.0.2 was removed and not written back."},
    // What the switch showed when asked, not final: a removal that arrives
    // late may still remove it.
    {"RemovalNotTaken",
     false,
     RefuseTheRemoval,
     {},
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     kHeldSecond,
     kRemovalLost +
         " 10.0.0.2 was still on the switch as it was when asked again. The removal may still "
         "reach it."},
    // A mode change alone: the binding held is the one it was, not one
    // written with the same MAC and ports.
    {"ModeChangeRemovalNotTaken",
     true,
     RefuseTheRemoval,
     {},
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     kHeldSecond,
     kRemovalLost +
         " 10.0.0.2 was still on the switch as it was when asked again. The removal may still "
         "reach it."},
    // Someone else gave 10.0.0.2 another MAC after the page read it.
    {"ChangedBySomeoneElse",
     false,
     RefuseTheRemoval,
     [](platform::snmp::MemorySwitch& s) {
       Put(s, kMacCell, Octets(std::string("\x00\x11\x22\x33\x44\xCD", 6)));
     },
     AnswerLost(kDestroy),
     {"T.3.10.0.0.2=6"},
     BindingEntry{"10.0.0.2", "0011223344CD", "2-3", "InActive", "ACL"},
     kRemovalLost +
         " When asked again, the switch held another binding at 10.0.0.2. The removal may still "
         "reach it."},
    {"AskedAgainUnanswered",
     false,
     {},
     {},
     AnswerLost(kDestroy, kNoAnswer),
     {"T.3.10.0.0.2=6"},
     std::nullopt,
     kRemovalLost +
         " The switch did not answer when asked again: binding 10.0.0.2 may have been removed."},
    // Answers that say neither that the switch holds the binding nor that it
    // lacks it: a genErr, a noSuchName naming the MAC column.
    {"AskedAgainGenErr",
     false,
     {},
     {},
     AnswerLost(kDestroy, platform::snmp::kGenErr),
     {"T.3.10.0.0.2=6"},
     std::nullopt,
     kRemovalLost +
         " The switch's answer when asked again did not say whether it holds binding 10.0.0.2."},
    {"AskedAgainNoSuchMac",
     false,
     RefuseTheRemoval,
     {},
     AnswerLost(kDestroy, platform::snmp::kNoSuchName, 2),
     {"T.3.10.0.0.2=6"},
     kHeldSecond,
     kRemovalLost +
         " The switch's answer when asked again did not say whether it holds binding 10.0.0.2."},
    // The create taken, its answer lost: written anew, with the switch's
    // default status.
    {"CreationTaken",
     false,
     {},
     {},
     AnswerLost(kMacCell),
     Joined({{"T.3.10.0.0.2=6"}, Created("10.0.0.2", "0011223344AB", "6000000000000000", "2")}),
     kHeldAnew,
     "Apply to Switch stopped: the switch did not answer binding 10.0.0.2. Not written: 52 port "
     "setting(s), the global settings, the configuration save. 10.0.0.2 was written anew. "
     "10.0.0.2 is now Active, ACL."},
    // The create refused, its answer lost: what the switch showed when
    // asked, not final, for a creation may arrive late.
    {"CreationNotTaken",
     false,
     [](platform::snmp::MemorySwitch& s) { s.Refuse(*platform::snmp::ParseOid(kMacCell)); },
     {},
     AnswerLost(kMacCell),
     Joined({{"T.3.10.0.0.2=6"}, Created("10.0.0.2", "0011223344AB", "6000000000000000", "2")}),
     std::nullopt,
     "Apply to Switch stopped: the switch did not answer binding 10.0.0.2. Not written: 52 port "
     "setting(s), the global settings, the configuration save. 10.0.0.2 was removed, and was not "
     "on the switch when asked again. The creation may still reach it."},
    // On a model without a status or mode column: written anew, said once.
    {"CreationTakenKVN442010",
     false,
     {},
     {},
     AnswerLost(kMacCell),
     {"T.3.10.0.0.2=6", "T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4"},
     BindingEntry{"10.0.0.2", "0011223344AB", "2-3", "", ""},
     "Apply to Switch stopped: the switch did not answer binding 10.0.0.2. Not written: 28 port "
     "setting(s), the global settings, the configuration save. 10.0.0.2 was written anew.",
     "KVN4420-10"},
    // A value given back whose SET arrives after the switch was asked what
    // the binding now is: what it showed then, not as final.
    {"StatusGivenBackLate",
     false,
     {},
     {},
     GiveBackLate({{kStatusCell, 2}}),
     kEditSets,
     kKeptAnew,
     std::string(kApplied) +
         " When asked again, 10.0.0.2 was Active, ACL. The status sent may still reach it."},
    {"ModeGivenBackLate",
     false,
     {},
     {},
     GiveBackLate({{kModeCell, 1}}),
     {"T.3.10.0.0.2=6", "T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=60000000", "T.3.10.0.0.2=4",
      "T.5.10.0.0.2=1", "T.6.10.0.0.2=2"},
     kKeptAnew,
     std::string(kApplied) +
         " When asked again, 10.0.0.2 was InActive, ARP. The mode sent may still reach it.",
     "KRT4210"},
    {"BothGivenBackLate",
     false,
     {},
     {},
     GiveBackLate({{kStatusCell, 2}, {kModeCell, 1}}),
     {"T.3.10.0.0.2=6", "T.2.10.0.0.2=0011223344AB", "T.4.10.0.0.2=6000000000000000",
      "T.3.10.0.0.2=4", "T.5.10.0.0.2=1", "T.6.10.0.0.2=2"},
     kKeptAnew,
     std::string(kApplied) +
         " When asked again, 10.0.0.2 was Active, ARP. The status and mode sent may still reach "
         "it.",
     "KVN4620"},
    // The status given back, its answer lost; what the binding now is not
    // answered, or answered with an error.
    {"NowIsUnanswered",
     false,
     {},
     {},
     AnswerLost(kStatusCell, kNoAnswer),
     kEditSets,
     kKeptAnew,
     std::string(kApplied) + " The switch did not answer when asked what binding 10.0.0.2 now is."},
    {"NowIsGenErr",
     false,
     {},
     {},
     AnswerLost(kStatusCell, platform::snmp::kGenErr),
     kEditSets,
     kKeptAnew,
     std::string(kApplied) + " The switch's answer did not say what binding 10.0.0.2 now is."},
    // The port, global and save requests unanswered: not answered, not refused.
    {"PortUnanswered",
     false,
     {},
     {},
     AnswerLost("1.3.6.1.4.1.171.12.23.3.2.1.2.1"),
     kEditSets,
     kKeptAnew,
     "Apply to Switch stopped: the switch did not answer the settings of port 1. Not written: "
     "51 port setting(s), the global settings, the configuration save."},
    {"GlobalsUnanswered",
     false,
     {},
     {},
     AnswerLost("1.3.6.1.4.1.171.12.23.1.1.0"),
     kEditSets,
     kKeptAnew,
     "Apply to Switch stopped: the switch did not answer the global settings. Not written: the "
     "configuration save."},
    {"SaveUnanswered",
     false,
     {},
     {},
     AnswerLost("1.3.6.1.4.1.171.12.1.2.6.0"),
     kEditSets,
     kKeptAnew,
     "Apply to Switch stopped: the switch did not answer the configuration save."},
};

class LostAnswerTest : public RecreatedBindingTest,
                       public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostAnswerTest, TheMessageSaysWhatTheSwitchHolds) {
  const LostCase& c = GetParam();
  UseModel(c.model);
  if (c.prepare)
    c.prepare(*switch_);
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
    if (c.atApply)
      c.atApply(*switch_);
    bending->Bend(c.rule);
    EXPECT_EQ(BindingSets(Apply(run, false)), c.sets);
    bending->Bend({});
    EXPECT_TRUE(run.PressCancel());
  });
  ASSERT_FALSE(ui_.MessageTexts().empty());
  EXPECT_EQ(ui_.MessageTexts().back(), c.message);
  EXPECT_EQ(HeldBinding("10.0.0.2"), c.held);
}

INSTANTIATE_TEST_SUITE_P(Answers, LostAnswerTest, ::testing::ValuesIn(kLostCases),
                         &CaseName<LostCase>);

}  // namespace
}  // namespace tessmar::tests
