// The page against hostile switches: the hostile cases every page is put
// through (framework/feature_page/testing/hostile_switch.h), and the cases
// of its own: a trap setting that cannot be read, and values the page
// cannot name. Each is checked by the SETs that reached the switch and by
// reading the switch again.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "features/storm_control/tests/storm_page_fixture.h"

namespace ondrel::testing_page {
namespace {

using namespace framework::testing_page;
using Shown = std::vector<std::string>;

constexpr const char* kModel = "KRT4220";  // threshold in column .2, saved with "5"
constexpr int kPorts = 3;
constexpr int kTrapCleared = 3;
constexpr int kTrapBoth = 4;
constexpr int kClickedThreshold = 2000;
// Columns of the storm control table.
constexpr int kBroadcastColumn = 3;
constexpr int kMulticastColumn = 4;
constexpr int kUnknownUnicastColumn = 5;
constexpr int kActionColumn = 6;

// The storm control objects of every model: the table and the trap setting.
constexpr const char* kStormObjects = "1.3.6.1.4.1.171.12.25";
// The walk's first column.
const std::string kPortIndexColumn = std::string(kStormTableEntryText) + ".1";

// Each port row as its cells joined by "|", then the trap combo's text.
Shown ShownOf(const ModalDriver& run) {
  Shown shown = JoinedRows(run, kPortList);
  shown.push_back("trap: " + run.Text(kTrap));
  return shown;
}

// A KRT4220 with three usual ports and the trap setting "StormCleared",
// changed by `change` before it is filled.
HostilePage StormSwitch(framework::testing_page::HostileShape shape,
                        std::function<void(std::vector<TablePort>&, int&)> change = {}) {
  return {.record = Record("10.3.0.1", kModel),
          .shape = std::move(shape),
          .fill =
              [change](platform::snmp::MemorySwitch& target) {
                std::vector<TablePort> ports = UsualPorts(kPorts);
                int trap = kTrapCleared;
                if (change)
                  change(ports, trap);
                FillSwitch(target, kModel, ports, trap);
              },
          .shown = &ShownOf,
          // Two usual ports with the threshold 2000, the trap setting "Both".
          .fillClicked =
              [](platform::snmp::MemorySwitch& target) {
                FillSwitch(target, kModel, UsualPorts(2, kClickedThreshold), kTrapBoth);
              }};
}

// Port 3's action goes missing; the walk falls silent after two rows, or
// waits.
const HostilePage kHostilePage = StormSwitch({.featureObjects = {kStormObjects},
                                              .missingCell = ColumnOid(kActionColumn, 3),
                                              .silentWalkColumn = kPortIndexColumn,
                                              .walkAnswers = 2,
                                              .heldRead = kPortIndexColumn});

// Port `port`'s SETs but for the bindings of the columns `left`.
Sent PortWritesWithout(int port, std::initializer_list<int> left) {
  Sent sent;
  for (const auto& binding : UsualPortWrites(port)) {
    bool kept = true;
    for (const int column : left)
      kept = kept && binding.first != ColumnOid(column, port);
    if (kept)
      sent.push_back(binding);
  }
  return sent;
}

const Sent kTrapWrite = {{kTrapOid, "3"}};
const Sent kSave = {{kSaveOid, "5"}};
const Sent kPortWrites = Concat({UsualPortWrites(1), UsualPortWrites(2), UsualPortWrites(3)});
const Sent kWritten = Concat({kPortWrites, kTrapWrite});
const Sent kWrittenAndSaved = Concat({kWritten, kSave});

const std::string kRow1 = "1|Broadcast|Drop|1000|0|5|no";
const std::string kRow2 = "2|Broadcast|Drop|1000|0|5|no";
const std::string kNothingOfTheRow = "||||||";
// The clicked switch as shown, and as written to both switches.
const Shown kClickedShown = {"1|Broadcast|Drop|2000|0|5|no", "2|Broadcast|Drop|2000|0|5|no",
                             "trap: Both"};
const Sent kClickedWritten = Concat({UsualPortWrites(1, kClickedThreshold),
                                     UsualPortWrites(2, kClickedThreshold),
                                     {{kTrapOid, "4"}},
                                     kSave});

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, kWrittenAndSaved, {}},
    // Nothing read: nothing shown, nothing to send, no switch written or
    // saved. Before, the trap setting went out as "Both" (4) and was saved.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, Shown{"trap: "}},
    {HostileCase::kFeatureSilent,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{"trap: "}},
    // Port 3's action missing: shown empty, and the row goes out without it.
    {HostileCase::kCellMissing,
     {"Succeed"},
     Concat({UsualPortWrites(1), UsualPortWrites(2), PortWritesWithout(3, {kActionColumn}),
             kTrapWrite, kSave}),
     {},
     Shown{kRow1, kRow2, "3|Broadcast||1000|0|5|no", "trap: StormCleared"}},
    // No value of the feature's of the kind it should be: nothing shown,
    // nothing sent.
    {HostileCase::kOtherKind,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{kNothingOfTheRow, kNothingOfTheRow, kNothingOfTheRow, "trap: "}},
    // Two rows of three: listed, said, and what was read goes out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     Concat({UsualPortWrites(1), UsualPortWrites(2), kTrapWrite, kSave}),
     {kTableCutShortText},
     Shown{kRow1, kRow2, "trap: StormCleared"}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, kWrittenAndSaved, {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, kWrittenAndSaved, {}},
    // Every request refused, every one still sent; no save.
    {HostileCase::kSetsRefused, {"Fail"}, kWritten, {}},
    // The first row goes unanswered: nothing more.
    {HostileCase::kSetsUnanswered, {"Fail"}, UsualPortWrites(1), {}},
    // The other switch clicked while the first one's reads wait: the page
    // shows the other switch, and both switches get its settings (before:
    // the first switch's rows, written to both).
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWritten},
    // The same when only the storm table's walk waits and the trap setting
    // had been read (before: the first switch's rows beside the other's
    // trap setting, written to both).
    {HostileCase::kOtherSwitchClickedWhileOneReads,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWritten},
};

FEATURE_PAGE_HOSTILE_CASES(StormPageTest, kHostilePage, kHostileCases);

// The page's own cases: a switch that keeps its trap setting from the page,
// and one that holds values the page has no name for. What it cannot name
// it shows as no value of its own ("Other" for a type or an action, no
// trap entry) and never writes back. Before, flags that named no type were
// listed with an empty type.

const OwnHostileCase kOwnCases[] = {
    // Before, a trap setting not read went out as "Both" (4) over 3.
    {"TrapSettingNotRead",
     StormSwitch({.featureObjects = {kStormObjects}, .missingCell = kTrapOid}),
     {HostileCase::kCellMissing,
      {"Succeed"},
      Concat({kPortWrites, kSave}),
      {},
      Shown{kRow1, kRow2, "3|Broadcast|Drop|1000|0|5|no", "trap: "}}},
    // Port 2's action 3, port 3's multicast flag 3 and the trap setting 9.
    {"ValuesWithoutName",
     StormSwitch({.featureObjects = {kStormObjects}},
                 [](std::vector<TablePort>& ports, int& trap) {
                   ports[1].action = 3;
                   ports[2].multicast = 3;
                   trap = 9;
                 }),
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({UsualPortWrites(1), PortWritesWithout(2, {kActionColumn}),
              PortWritesWithout(3, {kBroadcastColumn, kMulticastColumn, kUnknownUnicastColumn}),
              kSave}),
      {},
      Shown{kRow1, "2|Broadcast|Other|1000|0|5|no", "3|Other|Drop|1000|0|5|no", "trap: "}}},
};

FEATURE_PAGE_OWN_HOSTILE_CASES(StormPageTest, kOwnCases);

}  // namespace
}  // namespace ondrel::testing_page
