// Each chosen switch gets the filter entries listed as it holds them: one
// that lacks an entry gets it whole; one that holds it gets its port map
// alone where the ports differ (in the width it holds the map in), nothing
// where they match, and never its row status; one whose answer tells
// neither gets nothing of it and fails, and one message box after the Apply
// names it; one that does not answer fails and is written no further. Each
// case is checked by the SETs that reached each switch and by reading the
// switches again.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::O;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";  // the globals are shown, not written
constexpr const char* kFirst = "10.6.0.1";
constexpr const char* kSecond = "10.6.0.2";
// Entries as the switches hold them: 1-3,5; 7,20-22; 32.
const std::string kIndex1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kIndex2 = "192.168.1.254.0.17.34.51.68.255";
const std::string kIndex3 = "10.0.0.7.170.187.204.221.238.255";

FilterEntry Entry1(const std::string& portMapHex = "E8000000", int rowStatus = 1) {
  FilterEntry entry = Filter("10.90.90.1", "00A0C9010203", portMapHex);
  entry.rowStatus = rowStatus;
  return entry;
}
FilterEntry Entry2() {
  return Filter("192.168.1.254", "0011223344FF", "02001C00");
}
FilterEntry Entry3() {
  return Filter("10.0.0.7", "AABBCCDDEEFF", "00000001");
}

// How a switch answers the question about an entry (a GetRequest naming
// its row status first), bent; `honest()` is the switch's own answer.
using Answer = std::optional<platform::snmp::Response>;
using Bend = std::function<Answer(const platform::snmp::Request& question,
                                  const std::function<Answer()>& honest)>;

// The questions of chosen switches about chosen entries, bent; everything
// else passes on.
class BentQuestions : public platform::snmp::Transport {
 public:
  explicit BentQuestions(std::shared_ptr<platform::snmp::Transport> inner)
      : inner_(std::move(inner)) {}

  // The question of the switch at `ip` about the entry at `index`.
  void BendQuestion(const std::string& ip, const std::string& index, Bend bend) {
    bends_[{ip, RowOid(kRowStatusColumn, index)}] = std::move(bend);
  }

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (request.type == platform::snmp::PduType::kGet && !request.bindings.empty()) {
      const auto bend = bends_.find({ip, platform::snmp::FormatOid(request.bindings.front().oid)});
      if (bend != bends_.end())
        return bend->second(request, [&] { return inner_->Exchange(ip, request, timeout); });
    }
    return inner_->Exchange(ip, request, timeout);
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  std::map<std::pair<std::string, std::string>, Bend> bends_;
};

// No answer at all.
Answer Unanswered(const platform::snmp::Request&, const std::function<Answer()>&) {
  return std::nullopt;
}
// An error status naming binding `index` (0: none).
Bend ErrorAt(long status, int index) {
  return [status, index](const platform::snmp::Request& question,
                         const std::function<Answer()>&) -> Answer {
    return platform::snmp::Response{
        .errorStatus = status, .errorIndex = index, .bindings = question.bindings};
  };
}
// The switch's own answer, with the row status `status`.
Bend StatusAs(int status) {
  return [status](const platform::snmp::Request&, const std::function<Answer()>& honest) {
    Answer answer = honest();
    if (answer && !answer->bindings.empty())
      answer->bindings.front().value = framework::testing_page::Integer(status);
    return answer;
  };
}

// The message box after an Apply that withheld filters: `lines`, the
// switches and their filters, under the heading.
std::string WithheldBox(const std::vector<std::string>& lines) {
  std::string box = "These filters were not written, so their switches were not saved:";
  for (const std::string& line : lines)
    box += "\n" + line;
  return box;
}
// A switch's line, after an empty line.
std::string SwitchLine(const std::string& ip) {
  return "\nSwitch " + ip + ":";
}
constexpr const char* kFilter1 = "- The filter of server 10.90.90.1 and client 00A0C9010203: ";
constexpr const char* kUnclear = "the switch's answer did not say what it holds of this filter.";

const Sent kPortWrites = {{RowOid(kPortStateColumn, "1"), "2"}};
const Sent kSave = {{kSaveOid, "5"}};

Sent WholeEntry(const std::string& index, const std::string& portMap) {
  return {{RowOid(kPortMapColumn, index), portMap}, {RowOid(kRowStatusColumn, index), "4"}};
}

class ScreeningHeldEntriesTest : public ScreeningPageTest {
 protected:
  // A switch at `ip` with one port and `filters` in a table that keeps its
  // rows as switches do; `strict`: it refuses createAndGo of a row it holds.
  platform::snmp::MemorySwitch& AddHolding(const std::string& ip,
                                           const std::vector<FilterEntry>& filters,
                                           bool strict = true) {
    auto& target = AddSwitch(ip, kModel,
                             {.portStates = PortStates(1), .filters = filters, .filterRows = true});
    if (strict)
      target.RefuseRecreation(O(kRowStatusColumn));
    return target;
  }

  // Every column of the rows at `indexes` on the switch at `ip` ("-" where
  // it holds nothing), as a SET log writes values.
  std::vector<std::string> EntryCells(const std::string& ip,
                                      const std::vector<std::string>& indexes) const {
    return framework::testing_page::RowCells(
        *agent_->Find(ip), {kServerIpColumn, kMacColumn, kPortMapColumn, kRowStatusColumn},
        indexes);
  }

  // Runs the page on both switches, the first read with `filters` entries,
  // then `script`.
  void RunOnBoth(std::size_t filters, const std::function<void(ModalDriver&)>& script) {
    Run({Record(kFirst, kModel), Record(kSecond, kModel)},
        [&](ModalDriver& run, CTrafficApply& page) {
          ASSERT_TRUE(WaitForRead(run, page, 1, filters));
          script(run);
        });
  }
};

// The second switch's entry 1, and what it gets of it; both switches hold
// entry 2 alike, and the first, the switch read, keeps its entries so.
struct HeldCase {
  const char* name;
  std::optional<FilterEntry> held;  // none: the second switch lacks it
  bool strict;
  Sent sent;                               // what the second switch gets of it
  bool succeeds;                           // the second switch's status
  std::vector<std::string> heldAfter;      // its entry 1 read again: IP, MAC, map, status
  bool mapAsNumber = false;                // its entry 1's map answered as an INTEGER
  Bend bend = nullptr;                     // its answer about entry 1, bent
  std::vector<std::string> messages = {};  // shown after the Apply

  friend void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<std::string> Cells(const std::string& map, const std::string& status) {
  return {"0A5A5A01", "00A0C9010203", map, status};
}

const HeldCase kHeldCases[] = {
    // Two switches configured alike (before: the second refused each entry
    // and failed, its port states written, unsaved).
    {"HeldAlikeByAStrictSwitch", Entry1(), true, {}, true, Cells("E8000000", "1")},
    {"TheSamePortsInAWiderMap",
     Entry1("E800000000000000"),
     true,
     {},
     true,
     Cells("E800000000000000", "1")},
    // Before: made active and its map overwritten by createAndGo.
    {"NotInServiceWithOtherPortsOnALenientSwitch",
     Entry1("10000000", 2),
     false,
     {{RowOid(kPortMapColumn, kIndex1), "E8000000"}},
     true,
     Cells("E8000000", "2")},
    {"OtherPortsAndPort33InAWiderMap",
     Entry1("1000000080000000"),
     true,
     {{RowOid(kPortMapColumn, kIndex1), "E800000000000000"}},
     true,
     Cells("E800000000000000", "1")},
    {"Lacking", std::nullopt, true, WholeEntry(kIndex1, "E8000000"), true, Cells("E8000000", "1")},
    // A map answered as a number: the page cannot tell what it would change.
    {"AMapOfAnotherKind",
     Entry1(),
     true,
     {},
     false,
     Cells("7", "1"),
     true,
     nullptr,
     {WithheldBox({SwitchLine(kSecond), kFilter1 + std::string(kUnclear)})}},
    // Entry 1 held notInService on ports 1-8, the question answered with
    // noSuchName naming no binding, or with a status that is no state of a
    // row (the switch then shows its own status in the column): the answer
    // tells nothing, so the entry is left as it is held (before: made
    // active on the page's ports by a lenient switch, refused by a strict
    // one, "Succeed" or "Fail" without a word).
    {"NoSuchNameNamingNoBindingOnALenientSwitch",
     Entry1("FF000000", 2),
     false,
     {},
     false,
     Cells("FF000000", "2"),
     false,
     ErrorAt(platform::snmp::kNoSuchName, 0),
     {WithheldBox({SwitchLine(kSecond), kFilter1 + std::string(kUnclear)})}},
    {"NoSuchNameNamingNoBindingOnAStrictSwitch",
     Entry1("FF000000", 2),
     true,
     {},
     false,
     Cells("FF000000", "2"),
     false,
     ErrorAt(platform::snmp::kNoSuchName, 0),
     {WithheldBox({SwitchLine(kSecond), kFilter1 + std::string(kUnclear)})}},
    {"StatusSevenOnALenientSwitch",
     Entry1("FF000000", 2),
     false,
     {},
     false,
     Cells("FF000000", "2"),
     false,
     StatusAs(7),
     {WithheldBox({SwitchLine(kSecond), kFilter1 + std::string(kUnclear)})}},
    {"StatusSevenOnAStrictSwitch",
     Entry1("FF000000", 2),
     true,
     {},
     false,
     Cells("FF000000", "2"),
     false,
     StatusAs(7),
     {WithheldBox({SwitchLine(kSecond), kFilter1 + std::string(kUnclear)})}},
};

class ScreeningHeldCases : public ScreeningHeldEntriesTest,
                           public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ScreeningHeldCases, EachSwitchGetsAnEntryAsItHoldsIt) {
  const HeldCase& c = GetParam();
  const auto& first = AddHolding(kFirst, {Entry1(), Entry2()});
  std::vector<FilterEntry> held = {Entry2()};
  if (c.held)
    held.insert(held.begin(), *c.held);
  auto& second = AddHolding(kSecond, held, c.strict);
  if (c.mapAsNumber)
    second.Put(O(RowOid(kPortMapColumn, kIndex1)), framework::testing_page::Integer(7));
  const std::vector<std::string> firstHeld = EntryCells(kFirst, {kIndex1, kIndex2});
  const std::vector<std::string> entry2Held = EntryCells(kSecond, {kIndex2});
  const auto bent = std::make_shared<BentQuestions>(agent_);
  if (c.bend)
    bent->BendQuestion(kSecond, kIndex1, c.bend);
  const platform::snmp::ScopedTransport scope(bent);

  RunOnBoth(2, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run),
              (std::vector<std::string>{"Succeed", c.succeeds ? "Succeed" : "Fail"}));
  });
  EXPECT_EQ(Sets(first), Concat({kPortWrites, kSave})) << "the switch read keeps its entries";
  EXPECT_EQ(Sets(second), Concat({kPortWrites, c.sent, c.succeeds ? kSave : Sent{}}))
      << "entry 2, held alike, is not sent";
  EXPECT_EQ(EntryCells(kFirst, {kIndex1, kIndex2}), firstHeld);
  EXPECT_EQ(EntryCells(kSecond, {kIndex1}), c.heldAfter) << "read again";
  EXPECT_EQ(EntryCells(kSecond, {kIndex2}), entry2Held);
  EXPECT_EQ(ui_.MessageTexts(), c.messages);
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningHeldCases, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
                           return std::string(param.param.name);
                         });

// An entry the person adds that the second switch holds already, and Apply
// pressed twice: the first switch makes it once, the second takes its new
// ports alone, and the second Apply sends no entry at all (before: the
// second switch refused it both times, and the first refused it the second
// time, each "Fail").
TEST_F(ScreeningHeldEntriesTest, AnEntryAddedIsMadeOnlyWhereItIsLackingAndOnlyOnce) {
  const auto& first = AddHolding(kFirst, {Entry1()});
  const auto& second = AddHolding(kSecond, {Entry1(), Entry3()});
  RunOnBoth(1, [&](ModalDriver& run) {
    ASSERT_TRUE(AddFilter(run, "10.0.0.7", "aabbccddeeff", "1-2"));
    for (int apply = 0; apply < 2; ++apply) {
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"})) << apply;
    }
  });
  const Sent again = Concat({kPortWrites, kSave});
  EXPECT_EQ(Sets(first), Concat({kPortWrites, WholeEntry(kIndex3, "C0000000"), kSave, again}));
  EXPECT_EQ(Sets(second),
            Concat({kPortWrites, {{RowOid(kPortMapColumn, kIndex3), "C0000000"}}, kSave, again}));
  for (const char* ip : {kFirst, kSecond}) {
    EXPECT_EQ(EntryCells(ip, {kIndex1, kIndex3}),
              (std::vector<std::string>{"0A5A5A01", "00A0C9010203", "E8000000", "1", "0A000007",
                                        "AABBCCDDEEFF", "C0000000", "1"}))
        << "read again: " << ip;
  }
  ExpectNoUiErrors();
}

// Entry 1, read from the first switch and held alike by the second, is
// deleted and added again on ports 1-2: Add takes the deletion back, and
// no switch is sent its destroy any more. Before any Apply the entry
// returns as it was read, and each switch gets its new ports alone; once
// an Apply has destroyed it, it keeps its index and is made again on both,
// the switch read too (before: Add made a second entry, and each Apply
// destroyed the entry and made it again).
TEST_F(ScreeningHeldEntriesTest, AnEntryReadAndAddedAgainTakesItsDeletionBack) {
  struct Case {
    const char* name;
    bool applyBetween;  // an Apply sent the destroy before Add
    Sent sent;          // what each switch was sent
  };
  const Sent destroy = {{RowOid(kRowStatusColumn, kIndex1), "6"}};
  const Case cases[] = {
      {"BeforeAnyApply", false,
       Concat({kPortWrites, {{RowOid(kPortMapColumn, kIndex1), "C0000000"}}, kSave})},
      {"AfterAnApply", true,
       Concat({kPortWrites, destroy, kSave, kPortWrites, WholeEntry(kIndex1, "C0000000"), kSave})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    ui_.ClearMessageBoxes();
    const platform::snmp::ScopedTransport scope(agent_);
    const auto& first = AddHolding(kFirst, {Entry1()});
    const auto& second = AddHolding(kSecond, {Entry1()});
    RunOnBoth(1, [&](ModalDriver& run) {
      ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
      ASSERT_TRUE(run.ClickButton(kDelete));
      if (c.applyBetween) {
        ASSERT_TRUE(run.ClickButton(kApply));
      }
      ASSERT_TRUE(AddFilter(run, "10.90.90.1", "00a0c9010203", "1-2"));
      EXPECT_EQ(run.ListRows(kFilterList), (Rows{{"10.90.90.1", "00A0C9010203", "1-2"}}));
      EXPECT_TRUE(run.ListRows(kPendingList).empty());
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
    });
    EXPECT_EQ(Sets(first), c.sent) << "the switch read";
    EXPECT_EQ(Sets(second), c.sent);
    for (const char* ip : {kFirst, kSecond}) {
      EXPECT_EQ(EntryCells(ip, {kIndex1}), Cells("C0000000", "1")) << "read again: " << ip;
    }
    EXPECT_TRUE(ui_.MessageTexts().empty());
  }
  ExpectNoUiErrors();
}

// Entry 1, read from the first switch and held alike by the second, is
// deleted, an Apply misses a switch, the entry is added again as it was and
// deleted again: it is an entry read still, and its destroy goes to every
// switch, reaching those the first one missed (before: once an Apply had
// sent its destroy, the entry came back as one the person added and no
// switch took, and its deletion was dropped; a switch that had missed the
// destroy kept the entry, both "Succeed" without a word, or, once found
// holding it alike, was named as one the page wrote nothing of it to).
TEST_F(ScreeningHeldEntriesTest, AnEntryReadAddedAgainAndDeletedGoesFromEverySwitch) {
  enum class Step : std::uint8_t {
    kRemove,
    kAddAgain,
    kApplyAnswered,
    kApplySecondSilent,
    kApplyBothSilent
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::vector<std::string>> statuses;  // after each Apply
    Sent sentFirst;
    Sent sentSecond;
  };
  using enum Step;
  const Sent destroy = {{RowOid(kRowStatusColumn, kIndex1), "6"}};
  const Sent deleted = Concat({kPortWrites, destroy, kSave});
  const std::vector<std::string> both = {"Succeed", "Succeed"};
  const Case cases[] = {
      {"TheSecondMissedTheDestroy",
       {kRemove, kApplySecondSilent, kAddAgain, kRemove, kApplyAnswered},
       {{"Succeed", "Fail"}, both},
       Concat({deleted, deleted}),
       deleted},
      // The switch read too keeps the entry until a destroy reaches it.
      {"NeitherAnsweredTheDestroy",
       {kRemove, kApplyBothSilent, kAddAgain, kRemove, kApplyAnswered},
       {{"Fail", "Fail"}, both},
       deleted,
       deleted},
      // Made again where it is lacking; the second switch, holding it alike,
      // is sent nothing of it, and then its destroy.
      {"TheSecondMissedTheDestroyAndHeldItAlike",
       {kRemove, kApplySecondSilent, kAddAgain, kApplyAnswered, kRemove, kApplyAnswered},
       {{"Succeed", "Fail"}, both, both},
       Concat({deleted, kPortWrites, WholeEntry(kIndex1, "E8000000"), kSave, deleted}),
       Concat({kPortWrites, kSave, deleted})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    ui_.ClearMessageBoxes();
    const platform::snmp::ScopedTransport scope(agent_);
    auto& first = AddHolding(kFirst, {Entry1()});
    auto& second = AddHolding(kSecond, {Entry1()});
    RunOnBoth(1, [&](ModalDriver& run) {
      std::size_t applies = 0;
      for (const Step step : c.steps) {
        switch (step) {
          case kRemove:
            ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
            ASSERT_TRUE(run.ClickButton(kDelete));
            break;
          case kAddAgain:
            ASSERT_TRUE(AddFilter(run, "10.90.90.1", "00a0c9010203", "1-3,5"));
            break;
          default:
            first.SetSilent(step == kApplyBothSilent);
            second.SetSilent(step != kApplyAnswered);
            ASSERT_TRUE(run.ClickButton(kApply));
            first.SetSilent(false);
            second.SetSilent(false);
            ASSERT_LT(applies, c.statuses.size());
            EXPECT_EQ(StatusColumn(run), c.statuses[applies]) << "Apply " << applies + 1;
            ++applies;
        }
      }
      EXPECT_EQ(run.ListRows(kPendingList).size(), 1U) << "its deletion pending";
    });
    EXPECT_EQ(Sets(first), c.sentFirst) << "the switch read";
    EXPECT_EQ(Sets(second), c.sentSecond);
    for (const char* ip : {kFirst, kSecond}) {
      EXPECT_EQ(EntryCells(ip, {kIndex1}), std::vector<std::string>(4, "-"))
          << "read again: " << ip;
    }
    EXPECT_TRUE(ui_.MessageTexts().empty());
  }
  ExpectNoUiErrors();
}

// The second switch lacks both entries. Its question about entry 1 goes
// unanswered: that is its unanswered request, so it fails and gets nothing
// more. Answered with an error status, the question tells nothing: entry 1
// is withheld, entry 2 still made, and the switch fails unsaved.
TEST_F(ScreeningHeldEntriesTest, AQuestionUnansweredEndsTheSwitchAndOneRefusedWithholdsTheEntry) {
  struct Case {
    const char* name;
    Bend bend;
    Sent sent;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"unanswered", &Unanswered, kPortWrites, {}},
      {"genErr",
       ErrorAt(platform::snmp::kGenErr, 1),
       Concat({kPortWrites, WholeEntry(kIndex2, "02001C00")}),
       {WithheldBox({SwitchLine(kSecond), kFilter1 + std::string(kUnclear)})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    ui_.ClearMessageBoxes();
    const auto& first = AddHolding(kFirst, {Entry1(), Entry2()});
    const auto& second = AddHolding(kSecond, {});
    const auto bent = std::make_shared<BentQuestions>(agent_);
    bent->BendQuestion(kSecond, kIndex1, c.bend);
    const platform::snmp::ScopedTransport scope(bent);
    RunOnBoth(2, [&](ModalDriver& run) {
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    });
    EXPECT_EQ(Sets(first), Concat({kPortWrites, kSave}));
    EXPECT_EQ(Sets(second), c.sent) << "no save";
    EXPECT_EQ(EntryCells(kSecond, {kIndex1}), std::vector<std::string>(4, "-"));
    EXPECT_EQ(ui_.MessageTexts(), c.messages) << "a switch that did not answer has no line";
  }
  ExpectNoUiErrors();
}

// Entry 1 listed with port 33 (an 8-byte map). The second switch holds it
// in 4 bytes; the third answers neither question; the fourth answers
// neither about entry 1 and nothing at all about entry 2. After the Apply
// one message box names the second switch's entry 1 with the port and the
// width, and both of the third's entries; the fourth stopped answering and
// has no line. Each fails, unsaved, and holds what it held (before: each
// failed without a word).
TEST_F(ScreeningHeldEntriesTest, OneBoxNamesEveryEntryWithheldAndWhy) {
  constexpr const char* kThird = "10.6.0.3";
  constexpr const char* kFourth = "10.6.0.4";
  const auto& first = AddHolding(kFirst, {Entry1("E800000080000000"), Entry2()});
  const std::vector<const platform::snmp::MemorySwitch*> others = {
      &AddHolding(kSecond, {Entry1(), Entry2()}), &AddHolding(kThird, {}),
      &AddHolding(kFourth, {})};
  const auto bent = std::make_shared<BentQuestions>(agent_);
  for (const std::string& index : {kIndex1, kIndex2})
    bent->BendQuestion(kThird, index, ErrorAt(platform::snmp::kGenErr, 1));
  bent->BendQuestion(kFourth, kIndex1, ErrorAt(platform::snmp::kGenErr, 1));
  bent->BendQuestion(kFourth, kIndex2, &Unanswered);
  const platform::snmp::ScopedTransport scope(bent);

  Run({Record(kFirst, kModel), Record(kSecond, kModel), Record(kThird, kModel),
       Record(kFourth, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 2));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Fail", "Fail"}));
      });
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{WithheldBox(
                {SwitchLine(kSecond),
                 kFilter1 + std::string("the switch holds this filter's port map in 4 bytes, "
                                        "which cannot hold port 33."),
                 SwitchLine(kThird), kFilter1 + std::string(kUnclear),
                 "- The filter of server 192.168.1.254 and client 0011223344FF: " +
                     std::string(kUnclear)})}));
  EXPECT_EQ(Sets(first), Concat({kPortWrites, kSave}));
  for (const platform::snmp::MemorySwitch* other : others)
    EXPECT_EQ(Sets(*other), kPortWrites) << "no entry, no save";
  EXPECT_EQ(EntryCells(kSecond, {kIndex1, kIndex2}),
            Concat({Cells("E8000000", "1"), {"C0A801FE", "0011223344FF", "02001C00", "1"}}))
      << "read again";
  for (const char* ip : {kThird, kFourth})
    EXPECT_EQ(EntryCells(ip, {kIndex1, kIndex2}), std::vector<std::string>(8, "-")) << ip;
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace wentar::testing_page
