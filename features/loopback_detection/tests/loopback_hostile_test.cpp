// The page against hostile switches: the hostile cases every page is put
// through (framework/feature_page/testing/hostile_switch.h), and the cases
// of its own: global settings that cannot be read, and states the page
// cannot name. Each is checked by the SETs that reached the switch and by
// reading the switch again.
#include <initializer_list>
#include <string>
#include <vector>

#include "features/loopback_detection/tests/loopback_page_fixture.h"

namespace kastrin::testing_page {
namespace {

using namespace framework::testing_page;
using Shown = std::vector<std::string>;

// The loopback objects of a KRT4220 (every one below the prefix), saved
// with "5".
constexpr const char* kModel = "KRT4220";
constexpr const char* kLoopbackObjects = "1.3.6.1.4.1.171.11.105.1.2.18";
constexpr int kPorts = 3;

const LoopbackOids kOids = OidsOf(*framework::FindModelRow(LoopbackModels(), kModel));

// Each port row as its cells joined by "|", then the global settings as the
// controls show them: state, interval, mode, recover time.
Shown ShownOf(const ModalDriver& run) {
  Shown shown = JoinedRows(run, kPortList);
  shown.push_back("globals: " + run.Text(kGlobalStateId) + "|" + run.Text(kIntervalEditId) + "|" +
                  run.Text(kModeId) + "|" + run.Text(kRecoverTimeEditId));
  return shown;
}

// A KRT4220 holding PortTable(3) (detection on ports 1 and 3) and the usual
// globals, `ports` and `global` changed as a case says.
HostilePage LoopbackSwitch(framework::testing_page::HostileShape shape,
                           std::vector<PortRow> ports = PortTable(kPorts), GlobalRow global = {}) {
  return {.record = Record("10.3.0.1", kModel),
          .shape = std::move(shape),
          .fill =
              [ports, global](platform::snmp::MemorySwitch& target) {
                FillSwitch(target, kModel, ports, global);
              },
          .shown = &ShownOf,
          // Two ports, detection on port 2; detection off, interval 20,
          // VLAN based, recover time 120.
          .fillClicked =
              [](platform::snmp::MemorySwitch& target) {
                FillSwitch(target, kModel, {{1, 2, 1}, {2, 1, 1}},
                           {.state = 2, .interval = 20, .recoverTime = 120, .mode = 1});
              }};
}

// Port 3's state goes missing; the walk falls silent after two rows; the
// global read waits.
const HostilePage kHostilePage = LoopbackSwitch({.featureObjects = {kLoopbackObjects},
                                                 .missingCell = kOids.portState + ".3",
                                                 .silentWalkColumn = kOids.portIndex,
                                                 .walkAnswers = 2,
                                                 .heldRead = kOids.globalState});

Sent PortStates(std::initializer_list<std::pair<int, int>> states) {
  Sent sent;
  for (const auto& [port, state] : states)
    sent.emplace_back(kOids.portState + "." + std::to_string(port), std::to_string(state));
  return sent;
}

const Sent kGlobals = {
    {kOids.globalState, "1"}, {kOids.interval, "10"}, {kOids.mode, "2"}, {kOids.recoverTime, "60"}};
const Sent kSave = {{std::string(framework::kSaveConfigOid), "5"}};
const Sent kAllPorts = PortStates({{1, 1}, {2, 2}, {3, 1}});
const Sent kWritten = Concat({kAllPorts, kGlobals});

const std::string kGlobalsShown = "globals: Enabled|10|Port Based|60";
const std::string kNoGlobals = "globals: |||";
// The clicked switch as shown, and as written to both switches.
const Shown kClickedShown = {"1|Disabled|Normal", "2|Enabled|Normal",
                             "globals: Disabled|20|VLAN Based|120"};
const Sent kClickedWritten = Concat({PortStates({{1, 2}, {2, 1}}),
                                     {{kOids.globalState, "2"},
                                      {kOids.interval, "20"},
                                      {kOids.mode, "1"},
                                      {kOids.recoverTime, "120"}},
                                     kSave});

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, Concat({kWritten, kSave}), {}},
    // Nothing read: nothing shown, nothing to send, no switch written or
    // saved. Before, the empty interval refused the whole Apply.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, Shown{kNoGlobals}},
    {HostileCase::kFeatureSilent,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{kNoGlobals}},
    // Port 3's state missing: shown empty and left alone. Before, detection
    // was turned off on port 3.
    {HostileCase::kCellMissing,
     {"Succeed"},
     Concat({PortStates({{1, 1}, {2, 2}}), kGlobals, kSave}),
     {},
     Shown{"1|Enabled|Normal", "2|Disabled|Normal", "3||Normal", kGlobalsShown}},
    {HostileCase::kOtherKind,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{"||", "||", "||", kNoGlobals}},
    // Two rows of three: listed, said, and what was read goes out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     Concat({PortStates({{1, 1}, {2, 2}}), kGlobals, kSave}),
     {kTableCutShortText},
     Shown{"1|Enabled|Normal", "2|Disabled|Normal", kGlobalsShown}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, Concat({kWritten, kSave}), {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, Concat({kWritten, kSave}), {}},
    // Every request refused, every one still sent; no save.
    {HostileCase::kSetsRefused, {"Fail"}, kWritten, {}},
    // The first row goes unanswered: nothing more.
    {HostileCase::kSetsUnanswered, {"Fail"}, PortStates({{1, 1}}), {}},
    // The other switch clicked while the first one's reads wait: the page
    // shows the other switch, and both switches get its settings (before:
    // the first switch's, written to both).
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWritten},
    // The same when only the global read waits and the port rows had been
    // read (before: the other switch's ports beside the first one's
    // globals, written to both).
    {HostileCase::kOtherSwitchClickedWhileOneReads,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWritten},
};

FEATURE_PAGE_HOSTILE_CASES(LoopbackPageTest, kHostilePage, kHostileCases);

// The page's own cases: globals that cannot be read, and states the page
// has no name for. What it cannot name it shows as no state of its own
// ("Other" for a port, no entry for a global) and never writes back.

const OwnHostileCase kOwnCases[] = {
    // The global read answered with an error: no global shows, none is
    // written or checked, and the port rows still go out.
    {"GlobalsNotRead",
     LoopbackSwitch({.featureObjects = {kLoopbackObjects}, .missingCell = kOids.interval}),
     {HostileCase::kCellMissing,
      {"Succeed"},
      Concat({kAllPorts, kSave}),
      {},
      Shown{"1|Enabled|Normal", "2|Disabled|Normal", "3|Enabled|Normal", kNoGlobals}}},
    // Port 2's state 3, the global state 3 and the mode 5.
    {"StatesWithoutName",
     LoopbackSwitch({.featureObjects = {kLoopbackObjects}}, {{1, 1, 1}, {2, 3, 1}, {3, 1, 1}},
                    {.state = 3, .mode = 5}),
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({PortStates({{1, 1}, {3, 1}}),
              {{kOids.interval, "10"}, {kOids.recoverTime, "60"}},
              kSave}),
      {},
      Shown{"1|Enabled|Normal", "2|Other|Normal", "3|Enabled|Normal", "globals: |10||60"}}},
};

FEATURE_PAGE_OWN_HOSTILE_CASES(LoopbackPageTest, kOwnCases);

}  // namespace
}  // namespace kastrin::testing_page
