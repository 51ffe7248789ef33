// The page against hostile switches (framework/feature_page/testing/
// hostile_switch.h), the person changing nothing: each case checked by the
// SETs that reached the switch, the messages shown and the switch read again.
// Then what only this page has: a filter entry lacking its port map, and
// values the page has no name for.
#include <memory>
#include <ostream>

#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::RowOid;

using namespace framework::testing_page;
using Shown = std::vector<std::string>;

// A KVN4420-10, the model that also writes the globals.
constexpr const char* kAddress = "10.3.0.1";
constexpr const char* kModel = "KVN4420-10";
const std::string kIndex1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kIndex2 = "192.168.1.254.0.17.34.51.68.255";

// Ports 1 and 3 screened, trap/log enabled, 5 minutes, two filter entries.
const SwitchTables kTables = {.portStates = PortStates(4, {1, 3}),
                              .globals = std::pair{1, 2},
                              .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000"),
                                          Filter("192.168.1.254", "0011223344FF", "02001C00")}};

// The switch clicked beside it: three ports, port 2 screened, trap/log
// disabled, 1 minute, one filter entry.
const SwitchTables kClickedTables = {.portStates = PortStates(3, {2}),
                                     .globals = std::pair{2, 1},
                                     .filters = {Filter("10.0.0.7", "AABBCCDDEEFF", "00000001")}};
const std::string kClickedIndex = "10.0.0.7.170.187.204.221.238.255";

// Port 3's state goes missing; the port walk falls silent after two rows;
// the filter walk waits.
const HostileShape kShape = {.featureObjects = {"1.3.6.1.4.1.171.12.37"},
                             .missingCell = RowOid(kPortStateColumn, "3"),
                             .silentWalkColumn = kPortIndexColumn,
                             .walkAnswers = 2,
                             .heldRead = kServerIpColumn};

// What the page shows: its port rows and its filter rows (cells joined by
// "|"), and the checked radio of each global group (none: nothing after the
// group's name).
Shown ShownOf(const ModalDriver& run) {
  Shown shown = Concat({JoinedRows(run, kPortList), JoinedRows(run, kFilterList)});
  struct Radio {
    int id;
    const char* text;
  };
  for (const auto& [group, radios] :
       {std::pair{"trap/log:", std::vector<Radio>{{kTrapLogEnabledId, "Enabled"},
                                                  {kTrapLogDisabledId, "Disabled"}}},
        std::pair{"duration:", std::vector<Radio>{{kDuration1MinId, "1 min"},
                                                  {kDuration5MinsId, "5 mins"},
                                                  {kDuration30MinsId, "30 mins"}}}}) {
    std::string text = group;
    for (const Radio& radio : radios) {
      if (run.Check(radio.id) == BST_CHECKED)
        text += std::string(" ") + radio.text;
    }
    shown.push_back(text);
  }
  return shown;
}

class ScreeningHostileTest : public ScreeningPageTest {
 protected:
  // A switch of the hostile cases holding `tables`, misbehaving as `shape`
  // says.
  HostilePage HostileSwitch(const SwitchTables& tables, const HostileShape& shape) {
    return {
        .record = Record(kAddress, kModel),
        .shape = shape,
        .fill = [this, tables](
                    platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, tables); },
        .shown = &ShownOf,
        .fillClicked =
            [this](platform::snmp::MemorySwitch& target) {
              FillSwitch(target, kModel, kClickedTables);
            }};
  }
};

Sent PortWrites(std::initializer_list<int> ports) {
  Sent sent;
  for (const int port : ports)
    sent.emplace_back(RowOid(kPortStateColumn, std::to_string(port)), port % 2 == 1 ? "1" : "2");
  return sent;
}

// The filter entries the switch holds are not sent back to it: the person
// changed none.
const Sent kGlobalWrites = {{kTrapLogOid, "1"}, {kDurationOid, "2"}};
const Sent kSave = {{kSaveOid, "5"}};
const Sent kWritten = Concat({PortWrites({1, 2, 3, 4}), kGlobalWrites});
const Sent kWrittenAndSaved = Concat({kWritten, kSave});

// The clicked switch as shown, as written to the first switch, and as
// written back to it: all but its own filter entry, which it holds.
const Shown kClickedShown = {"1|Disabled",         "2|Enabled",
                             "3|Disabled",         "10.0.0.7|AABBCCDDEEFF|32",
                             "trap/log: Disabled", "duration: 1 min"};
const Sent kClickedSettings = {{RowOid(kPortStateColumn, "1"), "2"},
                               {RowOid(kPortStateColumn, "2"), "1"},
                               {RowOid(kPortStateColumn, "3"), "2"},
                               {kTrapLogOid, "2"},
                               {kDurationOid, "1"}};
const Sent kClickedWritten = Concat({kClickedSettings,
                                     {{RowOid(kPortMapColumn, kClickedIndex), "00000001"},
                                      {RowOid(kRowStatusColumn, kClickedIndex), "4"}},
                                     kSave});
const Sent kClickedWrittenBack = Concat({kClickedSettings, kSave});

const Shown kNothingShown = {"trap/log:", "duration:"};
// Port rows whose every value came of another kind: shown without a value.
// Filter entries whose server IP and MAC cannot be read cannot be told to
// be the rows their indexes name: not listed.
const Shown kNoValueShown = {"|", "|", "|", "|", "trap/log:", "duration:"};

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, kWrittenAndSaved, {}},
    // Nothing read: nothing shown, nothing to send, no switch written or
    // saved (before: the save alone, and "Succeed"); the reading says so.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, kNothingShown},
    {HostileCase::kFeatureSilent,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     kNothingShown},
    // Port 3's state missing: shown without a state, left as the switch
    // holds it (before: screening turned off on port 3).
    {HostileCase::kCellMissing,
     {"Succeed"},
     Concat({PortWrites({1, 2, 4}), kGlobalWrites, kSave}),
     {},
     Shown{"1|Enabled", "2|Disabled", "3|", "4|Disabled", "10.90.90.1|00A0C9010203|1-3,5",
           "192.168.1.254|0011223344FF|7,20-22", "trap/log: Enabled", "duration: 5 mins"}},
    {HostileCase::kOtherKind, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, kNoValueShown},
    // Two port rows of four: listed, said, and only they go out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     Concat({PortWrites({1, 2}), kGlobalWrites, kSave}),
     {kTableCutShortText},
     Shown{"1|Enabled", "2|Disabled", "10.90.90.1|00A0C9010203|1-3,5",
           "192.168.1.254|0011223344FF|7,20-22", "trap/log: Enabled", "duration: 5 mins"}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, kWrittenAndSaved, {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, kWrittenAndSaved, {}},
    {HostileCase::kSetsRefused, {"Fail"}, kWritten, {}},
    // The first state goes unanswered: nothing more, no save.
    {HostileCase::kSetsUnanswered, {"Fail"}, PortWrites({1}), {}},
    // The other switch clicked while the first one's reads wait: the page
    // shows the other switch, whose settings both switches get (before: the
    // first switch's ports and filters, written to both).
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWrittenBack},
    // The same when only the filter walk waits (before: the other switch's
    // ports beside the first one's filters, which were created on it).
    {HostileCase::kOtherSwitchClickedWhileOneReads,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWrittenBack},
};

FEATURE_PAGE_HOSTILE_CASES(ScreeningHostileTest, HostileSwitch(kTables, kShape), kHostileCases);

// Globals the switch does not answer: no choice shown, nothing written; the
// one the person then chooses goes out alone.
TEST_F(ScreeningHostileTest, GlobalsNotReadGoOutOnlyAsChosen) {
  AddSwitch(kAddress, kModel, kTables);
  const auto hostile = std::make_shared<framework::testing_page::HostileTransport>(
      agent_, kAddress, HostileShape{.missingCell = kTrapLogOid}, HostileCase::kCellMissing);
  const platform::snmp::ScopedTransport scope(hostile);
  Run({Record(kAddress, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 2));
    const Shown shown = ShownOf(run);
    EXPECT_EQ(Shown(shown.end() - 2, shown.end()), kNothingShown);
    ASSERT_TRUE(run.ClickButton(kApply));
    ASSERT_TRUE(run.ClickButton(kDuration30MinsId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const Sent ports = PortWrites({1, 2, 3, 4});
  EXPECT_EQ(hostile->Sets(), Concat({ports,
                                     kSave,  // the first Apply
                                     ports,
                                     {{kDurationOid, "3"}},
                                     kSave}))
      << "the trap/log state, never chosen, is never written";
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// What only this page reads: one case each, the switch set up for it.
struct PageCase {
  const char* name;
  SwitchTables tables;
  HostileShape shape;
  HostileCaseRow expected;

  friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

SwitchTables WithUnnamedValues() {
  SwitchTables tables = kTables;
  tables.portStates[1] = 3;
  tables.globals = std::pair{0, 9};
  return tables;
}

const PageCase kPageCases[] = {
    // The first entry lacks its port map: it is shown without ports and left
    // as the switch holds it (before: row status 4 with ports 00000000).
    {"FilterLackingItsPortMap",
     kTables,
     {.featureObjects = kShape.featureObjects, .missingCell = RowOid(kPortMapColumn, kIndex1)},
     {HostileCase::kCellMissing,
      {"Succeed"},
      Concat({PortWrites({1, 2, 3, 4}), kGlobalWrites, kSave}),
      {},
      Shown{"1|Enabled", "2|Disabled", "3|Enabled", "4|Disabled", "10.90.90.1|00A0C9010203|",
            "192.168.1.254|0011223344FF|7,20-22", "trap/log: Enabled", "duration: 5 mins"}}},
    // The filter walk falls silent after its first entry: that one is
    // listed, the cut is said, and neither entry is sent back to the switch
    // (before: the first made again with createAndGo).
    {"FilterWalkCutShort",
     kTables,
     {.featureObjects = kShape.featureObjects,
      .silentWalkColumn = kServerIpColumn,
      .walkAnswers = 1},
     {HostileCase::kWalkSilentAfter,
      {"Succeed"},
      kWrittenAndSaved,
      {kTableCutShortText},
      Shown{"1|Enabled", "2|Disabled", "3|Enabled", "4|Disabled", "10.90.90.1|00A0C9010203|1-3,5",
            "trap/log: Enabled", "duration: 5 mins"}}},
    // An honest switch holding values the page has no name for: port 2's
    // state 3 shows "Other", the globals 0 and 9 no choice; none of them is
    // written.
    {"ValuesWithoutAName",
     WithUnnamedValues(),
     kShape,
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({PortWrites({1, 3, 4}), kSave}),
      {},
      Shown{"1|Enabled", "2|Other", "3|Enabled", "4|Disabled", "10.90.90.1|00A0C9010203|1-3,5",
            "192.168.1.254|0011223344FF|7,20-22", "trap/log:", "duration:"}}},
};

class ScreeningPageCases : public ScreeningHostileTest,
                           public ::testing::WithParamInterface<PageCase> {};

TEST_P(ScreeningPageCases, WritesOnlyWhatItReadAndLosesNothing) {
  RunHostileCase(HostileSwitch(GetParam().tables, GetParam().shape), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningPageCases, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace wentar::testing_page
