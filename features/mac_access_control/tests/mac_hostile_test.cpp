// The page against hostile switches (framework/feature_page/testing/
// hostile_switch.h), the person changing nothing: each case checked by the
// SETs that reached the switch, the messages shown and the switch read again.
// Then what only this page has: a MAC entry lacking its VLAN name, globals
// not read, a state it has no name for and a VLAN name padded with zero
// bytes.
#include <ostream>

#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

using namespace framework::testing_page;
using Shown = std::vector<std::string>;

constexpr const char* kAddress = "10.3.0.1";
constexpr const char* kModel = "KRT4220";
constexpr const char* kPortIndexColumn = "1.3.6.1.4.1.171.12.35.3.1.1.1";
constexpr const char* kMacColumn = "1.3.6.1.4.1.171.12.35.4.1.1.1";
const std::string kStaffEntry = ".0.17.34.51.68.85";  // 001122334455

std::string State(int port) {
  return kPortStateColumn + ("." + std::to_string(port));
}

// Ports 1 and 3 enabled, 2 and 4 disabled; admin state enabled, the local
// method; the entries of 001122334455 in "staff" and 00A0C9010203 in
// "guests".
MacSwitch Content() {
  return {.portStates = {1, 2, 1, 2},
          .globals = std::pair{2, 1},
          .macs = {{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"},
                   {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), "guests"}}};
}

// The switch clicked beside it: port 1 disabled, 2 enabled; admin state
// disabled, the local method; the entry of 060504030201 in "lab".
MacSwitch ClickedContent() {
  return {.portStates = {2, 1},
          .globals = std::pair{1, 1},
          .macs = {{Bytes({0x06, 0x05, 0x04, 0x03, 0x02, 0x01}), "lab"}},
          .vlans = {{1, "default"}, {30, "lab"}}};
}
const std::string kLabEntry = ".6.5.4.3.2.1";  // 060504030201
constexpr const char* kLabHex = "6C6162";      // "lab"

// Port 3's state goes missing; the port walk falls silent after two rows;
// the MAC database walk waits.
const HostileShape kShape = {.featureObjects = {"1.3.6.1.4.1.171.12.35"},
                             .missingCell = State(3),
                             .silentWalkColumn = kPortIndexColumn,
                             .walkAnswers = 2,
                             .heldRead = kMacColumn};

// " " and `yes` or `no` as `choice` says; nothing without a choice.
std::string ChoiceText(std::optional<bool> choice, const char* yes, const char* no) {
  if (!choice)
    return {};
  return std::string(" ") + (*choice ? yes : no);
}

// What the page shows: its port rows and MAC rows (cells joined by "|"),
// the checked radio of each global group (none: nothing after the group's
// name) and the VLAN names.
Shown ShownOf(const ModalDriver& run) {
  Shown shown = Concat({JoinedRows(run, kPortList), JoinedRows(run, kMacListId)});
  const GlobalView globals = ShownGlobals(run);
  shown.push_back("admin:" + ChoiceText(globals.adminEnabled, "Enabled", "Disabled"));
  shown.push_back("method:" + ChoiceText(globals.methodRadius, "RADIUS", "Local"));
  for (const std::string& name : run.ComboEntries(kVlanNameComboId))
    shown.push_back(name);
  return shown;
}

class MacHostileTest : public MacPageTest {
 protected:
  // A switch of the hostile cases holding `content`, misbehaving as `shape`
  // says.
  HostilePage HostileSwitch(const MacSwitch& content, const HostileShape& shape) {
    return {
        .record = Record(kAddress, kModel),
        .shape = shape,
        .fill = [this,
                 content](platform::snmp::MemorySwitch& target) { FillSwitch(target, content); },
        .shown = &ShownOf,
        .fillClicked =
            [this](platform::snmp::MemorySwitch& target) { FillSwitch(target, ClickedContent()); }};
  }
};

Sent PortWrites(std::initializer_list<int> ports) {
  Sent sent;
  for (const int port : ports)
    sent.emplace_back(State(port), port % 2 == 1 ? "1" : "2");
  return sent;
}

// The MAC entries the switch holds are not sent back to it: the person
// changed none.
const Sent kGlobalWrites = {{kAdminOid, "2"}, {kMethodOid, "1"}};
const Sent kSave = {{kSaveOid, "5"}};
const Sent kWritten = Concat({PortWrites({1, 2, 3, 4}), kGlobalWrites});
const Sent kWrittenAndSaved = Concat({kWritten, kSave});

const Shown kPorts = {"1|Enabled", "2|Disabled", "3|Enabled", "4|Disabled"};
const Shown kEntries = {"001122334455|staff|Create", "00A0C9010203|guests|Create"};
const Shown kGlobals = {"admin: Enabled", "method: Local"};
const Shown kNoGlobals = {"admin:", "method:"};
const Shown kVlanNames = {"default", "guests", "staff"};
// The clicked switch as shown, as written to the first switch, and as
// written back to it: all but its own entry, which it holds.
const Shown kClickedShown = {
    "1|Disabled", "2|Enabled", "060504030201|lab|Create", "admin: Disabled", "method: Local",
    "default",    "lab"};
const Sent kClickedSettings = {
    {State(1), "2"}, {State(2), "1"}, {kAdminOid, "1"}, {kMethodOid, "1"}};
const Sent kClickedWritten =
    Concat({kClickedSettings,
            {{kVlanColumn + kLabEntry, kLabHex}, {kRowStatusColumn + kLabEntry, "4"}},
            kSave});
const Sent kClickedWrittenBack = Concat({kClickedSettings, kSave});

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, kWrittenAndSaved, {}},
    // Nothing read: nothing shown, nothing to send, no switch written or
    // saved.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, kNoGlobals},
    // Before: the method set to RADIUS over the switch's local one.
    {HostileCase::kFeatureSilent,
     {"Fail"},
     {},
     {kTableCutShortText, kNothingSentText},
     Concat({kNoGlobals, kVlanNames})},
    // Port 3's state missing: shown without a state (before: "Other"),
    // left as the switch holds it (before: MAC control turned on).
    {HostileCase::kCellMissing,
     {"Succeed"},
     Concat({PortWrites({1, 2, 4}), kGlobalWrites, kSave}),
     {},
     Concat({{"1|Enabled", "2|Disabled", "3|", "4|Disabled"}, kEntries, kGlobals, kVlanNames})},
    // Before: an entry for 00:00:00:00:00:00 created. Entries whose MAC
    // cannot be read cannot be told to be the rows their indexes name: not
    // listed.
    {HostileCase::kOtherKind,
     {"Fail"},
     {},
     {kTableCutShortText, kNothingSentText},
     Concat({{"|", "|", "|", "|"}, kNoGlobals, kVlanNames})},
    // Two port rows of four: listed, said, and only they go out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     Concat({PortWrites({1, 2}), kGlobalWrites, kSave}),
     {kTableCutShortText},
     Concat({{"1|Enabled", "2|Disabled"}, kEntries, kGlobals, kVlanNames})},
    {HostileCase::kApplyDuringRead, {"Succeed"}, kWrittenAndSaved, {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, kWrittenAndSaved, {}},
    {HostileCase::kSetsRefused, {"Fail"}, kWritten, {}},
    // The first state goes unanswered: nothing more, no save.
    {HostileCase::kSetsUnanswered, {"Fail"}, PortWrites({1}), {}},
    // The other switch clicked while the first one's reads wait: the page
    // shows the other switch, whose settings both switches get (before: the
    // first switch's, written to both).
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWrittenBack},
    // The same when only the MAC database walk waits (before: the other
    // switch's ports beside the first one's entries, made on it).
    {HostileCase::kOtherSwitchClickedWhileOneReads,
     {"Succeed", "Succeed"},
     kClickedWritten,
     {},
     kClickedShown,
     kClickedWrittenBack},
};

FEATURE_PAGE_HOSTILE_CASES(MacHostileTest, HostileSwitch(Content(), kShape), kHostileCases);

// What only this page reads: one case each, the switch set up for it.
struct PageCase {
  const char* name;
  MacSwitch content;
  HostileShape shape;
  HostileCaseRow expected;

  friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

MacSwitch WithPortState3(int state) {
  MacSwitch content = Content();
  content.portStates[2] = state;
  return content;
}

MacSwitch WithGlobals(int admin, int method) {
  MacSwitch content = Content();
  content.globals = std::pair{admin, method};
  return content;
}

MacSwitch WithPaddedStaffName() {
  MacSwitch content = Content();
  content.macs[0].vlanName = std::string("staff\0\0\0", 8);
  return content;
}

HostileShape Missing(const std::string& cell) {
  return {.featureObjects = kShape.featureObjects, .missingCell = cell};
}

const PageCase kPageCases[] = {
    // The staff entry lacks its VLAN name: shown without one and left as
    // the switch holds it (before: made again with an empty name).
    {"MacEntryLackingItsVlanName",
     Content(),
     Missing(kVlanColumn + kStaffEntry),
     {HostileCase::kCellMissing,
      {"Succeed"},
      Concat({PortWrites({1, 2, 3, 4}), kGlobalWrites, kSave}),
      {},
      Concat(
          {kPorts, {"001122334455||Create", "00A0C9010203|guests|Create"}, kGlobals, kVlanNames})}},
    // The method goes unanswered, and with it the read of both globals:
    // neither is written (before: RADIUS over local), nor the database.
    {"GlobalsNotRead",
     Content(),
     Missing(kMethodOid),
     {HostileCase::kCellMissing,
      {"Succeed"},
      Concat({PortWrites({1, 2, 3, 4}), kSave}),
      {},
      Concat({kPorts, kEntries, kNoGlobals, kVlanNames})}},
    // An honest "Other" (3) is shown and left as it is (before: written as 1).
    {"PortStateOther",
     WithPortState3(3),
     kShape,
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({PortWrites({1, 2, 4}), kGlobalWrites, kSave}),
      {},
      Concat(
          {{"1|Enabled", "2|Disabled", "3|Other", "4|Disabled"}, kEntries, kGlobals, kVlanNames})}},
    // Globals the page has no name for: no choice shown, none written, and
    // so no database either.
    {"GlobalsWithoutAName",
     WithGlobals(3, 3),
     kShape,
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({PortWrites({1, 2, 3, 4}), kSave}),
      {},
      Concat({kPorts, kEntries, kNoGlobals, kVlanNames})}},
    // "staff" padded to 8 bytes shows as "staff" and, not changed, stays as
    // the switch holds it.
    {"VlanNamePadded",
     WithPaddedStaffName(),
     kShape,
     {HostileCase::kHonest,
      {"Succeed"},
      Concat({PortWrites({1, 2, 3, 4}), kGlobalWrites, kSave}),
      {},
      Concat({kPorts, kEntries, kGlobals, kVlanNames})}},
    // The MAC database walk falls silent after its first entry: that one is
    // listed, the cut is said, and neither entry is sent back to the switch
    // (before: the first made again with createAndGo).
    {"MacWalkCutShort",
     Content(),
     {.featureObjects = kShape.featureObjects, .silentWalkColumn = kMacColumn, .walkAnswers = 1},
     {HostileCase::kWalkSilentAfter,
      {"Succeed"},
      kWrittenAndSaved,
      {kTableCutShortText},
      Concat({kPorts, {"001122334455|staff|Create"}, kGlobals, kVlanNames})}},
};

class MacPageCases : public MacHostileTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MacPageCases, WritesOnlyWhatItReadAndLosesNothing) {
  RunHostileCase(HostileSwitch(GetParam().content, GetParam().shape), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MacPageCases, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace macauth::testing_page
