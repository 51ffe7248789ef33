// The page against hostile switches: the hostile cases every page is put
// through (framework/feature_page/testing/hostile_switch.h), and the cases
// of its own: a trap/log state that cannot be read, and states the page
// cannot name ("other"). Each is checked by the SETs that reached the
// switch and by reading the switch again.
#include <initializer_list>
#include <string>
#include <vector>

#include "features/port_security/tests/security_page_fixture.h"

namespace velloc::testing_page {
namespace {

using namespace framework::testing_page;
using Shown = std::vector<std::string>;
using Sent = std::vector<framework::testing_page::ReceivedBinding>;

// The port security objects of a KRT4220 (its table and trap/log state,
// both below the prefix); the binding table is another feature's. Saved
// with "5".
constexpr const char* kModel = "KRT4220";
constexpr const char* kSecurityObjects = "1.3.6.1.4.1.171.11.105.1.2.7";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";
constexpr int kPorts = 3;

const SecurityOids kOids = OidsOf(*framework::FindModelRow(SecurityModels(), kModel));

// Each port row as its cells joined by "|", the hidden binding rows, then
// the trap/log radio checked.
Shown ShownOf(const ModalDriver& run) {
  Shown shown = JoinedRows(run, kPortList);
  for (const std::string& row : JoinedRows(run, kBindingList))
    shown.push_back("binding " + row);
  const std::string trapLog = run.Check(kEnabled) == BST_CHECKED    ? "Enabled"
                              : run.Check(kDisabled) == BST_CHECKED ? "Disabled"
                                                                    : "";
  shown.push_back("trap/log: " + trapLog);
  return shown;
}

// A KRT4220 with three ports (disabled, 1, DeleteOnReset), binding on port
// 1 disabled, and trap/log enabled; `tables` changed as a case says.
SwitchTables UsualTables() {
  return {.ports = Ports(kPorts), .bindings = {{1, 3}}, .trapLog = kTrapLogEnabledValue};
}

HostilePage SecuritySwitch(framework::testing_page::HostileShape shape,
                           SwitchTables tables = UsualTables()) {
  return {
      .record = Record("10.3.0.1", kModel),
      .shape = std::move(shape),
      .fill =
          [tables](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, tables); },
      .shown = &ShownOf,
      // Two ports (enabled, 5, Permanent; enabled, 7, DeleteOnTimeout),
      // binding disabled on both, trap/log disabled.
      .fillClicked =
          [](platform::snmp::MemorySwitch& target) {
            FillSwitch(target, kModel,
                       {.ports = {{.port = 1, .adminState = 2, .maxLearning = 5, .lockMode = 2},
                                  {.port = 2, .adminState = 2, .maxLearning = 7, .lockMode = 3}},
                        .bindings = {{1, 3}, {2, 3}},
                        .trapLog = 3});
          }};
}

// Port 3's admin state goes missing; the walk falls silent after two rows,
// or waits.
const HostilePage kHostilePage = SecuritySwitch({.featureObjects = {kSecurityObjects},
                                                 .missingCell = kOids.adminStateColumn + ".3",
                                                 .silentWalkColumn = kOids.portIndexColumn,
                                                 .walkAnswers = 2,
                                                 .heldRead = kOids.portIndexColumn});

// Port `port`'s bindings of the columns given: admin state, maximum
// learning, lock mode, as the switch holds them at first.
Sent PortWrites(int port, bool admin = true, bool maxLearning = true, bool lock = true) {
  const std::string index = "." + std::to_string(port);
  Sent sent;
  if (admin)
    sent.emplace_back(kOids.adminStateColumn + index, "3");
  if (maxLearning)
    sent.emplace_back(kOids.maxLearningColumn + index, "1");
  if (lock)
    sent.emplace_back(kOids.lockModeColumn + index, "4");
  return sent;
}

const Sent kTrapLog = {{kOids.trapLogOid, "2"}};
const Sent kSave = {{kSaveOid, "5"}};
const Sent kWritten = Concat({PortWrites(1), PortWrites(2), PortWrites(3), kTrapLog});

// The clicked switch as shown, and as written to both switches.
const Shown kClickedShown = {"1|Enabled|5|Permanent", "2|Enabled|7|DeleteOnTimeout", "binding 1|3",
                             "binding 2|3", "trap/log: Disabled"};
const Sent kClickedWritten = {{kOids.adminStateColumn + ".1", "2"},
                              {kOids.maxLearningColumn + ".1", "5"},
                              {kOids.lockModeColumn + ".1", "2"},
                              {kOids.adminStateColumn + ".2", "2"},
                              {kOids.maxLearningColumn + ".2", "7"},
                              {kOids.lockModeColumn + ".2", "3"},
                              {kOids.trapLogOid, "3"},
                              {kSaveOid, "5"}};

const std::string kRow1 = "1|Disabled|1|DeleteOnReset";
const std::string kRow2 = "2|Disabled|1|DeleteOnReset";
const std::string kRow3 = "3|Disabled|1|DeleteOnReset";
const std::string kBinding = "binding 1|3";

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, Concat({kWritten, kSave}), {}},
    // Nothing read: nothing shown, nothing to send, no switch written or
    // saved. Before, the trap/log state went out as 1 over 2 and was saved.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, Shown{"trap/log: "}},
    // The binding table (another feature's, never shown) is still read: of
    // what the page shows, nothing could be read.
    {HostileCase::kFeatureSilent,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{kBinding, "trap/log: "}},
    // Port 3's admin state missing: shown empty and left alone. Before, it
    // showed "other" and went out as 1 over 3.
    {HostileCase::kCellMissing,
     {"Succeed"},
     Concat({PortWrites(1), PortWrites(2), PortWrites(3, false), kTrapLog, kSave}),
     {},
     Shown{kRow1, kRow2, "3||1|DeleteOnReset", kBinding, "trap/log: Enabled"}},
    {HostileCase::kOtherKind,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{"|||", "|||", "|||", kBinding, "trap/log: "}},
    // Two rows of three: listed, said, and what was read goes out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     Concat({PortWrites(1), PortWrites(2), kTrapLog, kSave}),
     {kTableCutShortText},
     Shown{kRow1, kRow2, kBinding, "trap/log: Enabled"}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, Concat({kWritten, kSave}), {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, Concat({kWritten, kSave}), {}},
    // Every request refused, every one still sent; no save.
    {HostileCase::kSetsRefused, {"Fail"}, kWritten, {}},
    // The first row goes unanswered: nothing more.
    {HostileCase::kSetsUnanswered, {"Fail"}, PortWrites(1), {}},
    // The other switch clicked while the first one's reads wait: the page
    // shows the other switch, and both switches get its settings (before:
    // the first switch's, written to both).
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWritten},
    // The same when only the port security table's walk waits and the
    // trap/log state and binding table had been read (before: the first
    // switch's rows beside the other's trap/log state, written to both).
    {HostileCase::kOtherSwitchClickedWhileOneReads,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWritten},
};

FEATURE_PAGE_HOSTILE_CASES(SecurityPageTest, kHostilePage, kHostileCases);

// The page's own cases: a switch that keeps its trap/log state from the
// page, and one that holds states the page has no name for. What it cannot
// name it shows as ever ("other"; no radio) and never writes back.

SwitchTables WithoutNames() {
  SwitchTables tables = UsualTables();
  tables.ports[1].adminState = 1;
  tables.ports[2].lockMode = 1;
  tables.trapLog = 1;
  return tables;
}

const OwnHostileCase kOwnCases[] = {
    {"TrapLogNotRead",
     SecuritySwitch({.featureObjects = {kSecurityObjects}, .missingCell = kOids.trapLogOid}),
     {HostileCase::kCellMissing,
      {"Succeed"},
      Concat({PortWrites(1), PortWrites(2), PortWrites(3), kSave}),
      {},
      Shown{kRow1, kRow2, kRow3, kBinding, "trap/log: "}}},
    // Port 2's admin state 1, port 3's lock mode 1 and the trap/log state 1.
    // Before, each went out as 1 again, and an unread trap/log state too.
    {"StatesWithoutName",
     SecuritySwitch({.featureObjects = {kSecurityObjects}}, WithoutNames()),
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({PortWrites(1), PortWrites(2, false), PortWrites(3, true, true, false), kSave}),
      {},
      Shown{kRow1, "2|other|1|DeleteOnReset", "3|Disabled|1|other", kBinding, "trap/log: "}}},
};

FEATURE_PAGE_OWN_HOSTILE_CASES(SecurityPageTest, kOwnCases);

}  // namespace
}  // namespace velloc::testing_page
