/*
 * Builds the in-memory switches the MAC page tests read and reads back what the page shows.
 * FillSwitch loads the column definitions into a MemorySwitch and puts port, global, MAC and VLAN
 * values under the feature's objects; AddSwitch does the same for a new switch of the current
 * agent. ResetAgent swaps in a fresh agent and its transport, so within a case the switches must
 * be added after it. ShownGlobals and MacDatabaseEnabled turn radio and control states into values
 * a test compares, and WaitForRead is the gate a test passes before it looks at the page.
 */
#include "features/mac_access_control/tests/mac_page_fixture.h"

#include <utility>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/oid_index.h"

namespace macauth::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;
using framework::testing_page::Octets;

// Put beside each port's state by FillSwitch, so a walk of the ports finds both columns.
constexpr const char* kPortIndexColumn = "1.3.6.1.4.1.171.12.35.3.1.1.1";

// The ids and caption are handed as they stand to FeaturePageTest by the constructor.
constexpr framework::WizardConstants kConstants = {.devicePageDialog = 205,
                                                   .featurePageDialog = kMacPageDialog,
                                                   .wizardIcon = 201,
                                                   .variant = framework::SelectionVariant::kA,
                                                   .sheetCaption = "Traffic"};

// The MAC database columns the page writes may gain rows.
constexpr const char* kCreatableColumns =
    "1.3.6.1.4.1.171.12.35.4.1.1.2 creatable octets\n"
    "1.3.6.1.4.1.171.12.35.4.1.1.3 creatable integer\n";
// The MAC database as a table of rows.
constexpr const char* kMacTable =
    "1.3.6.1.4.1.171.12.35.4.1.1 table index 1 status 3\n"
    "1.3.6.1.4.1.171.12.35.4.1.1.1 default octets 000000000000\n"
    "1.3.6.1.4.1.171.12.35.4.1.1.2 default octets\n";

// True when `yes` is checked, false when `no` is; nothing when neither is
// (both fails the test).
std::optional<bool> Choice(const ModalDriver& run, int yes, int no) {
  // Each radio counts only when fully checked; an indeterminate state counts as unchecked.
  const bool yesChecked = run.Check(yes) == BST_CHECKED;
  const bool noChecked = run.Check(no) == BST_CHECKED;
  EXPECT_FALSE(yesChecked && noChecked) << yes;
  // When both are checked the failure is already recorded, and `yes` wins, so the result is true.
  if (yesChecked || noChecked)
    return yesChecked;
  return std::nullopt;
}

}  // namespace

// Port state 1 with globals (2, 1): one enabled port, admin enabled, the local method; macRows
// makes FillSwitch load the row table.
MacSwitch LocalDatabase(std::vector<MacRow> macs) {
  return {.portStates = {1}, .globals = std::pair{2, 1}, .macs = std::move(macs), .macRows = true};
}

// The method's "yes" is RADIUS, so methodRadius false means the Local radio is the checked one.
GlobalView ShownGlobals(const ModalDriver& run) {
  return {Choice(run, kAdminEnabledRadioId, kAdminDisabledRadioId),
          Choice(run, kRadiusRadioId, kLocalRadioId)};
}

// The MAC edit decides the result; each of the other three that differs is reported by its id.
bool MacDatabaseEnabled(const ModalDriver& run) {
  const bool enabled = run.IsEnabled(kMacEditId);
  for (const int id : {kVlanNameComboId, kRowActionComboId, kUpdateMacButtonId})
    EXPECT_EQ(run.IsEnabled(id), enabled) << id;
  return enabled;
}

MacPageTest::MacPageTest() : FeaturePageTest(kConstants, "MacPageTest") {}

void MacPageTest::ResetAgent() {
  // The old transport goes first, so it is gone before the one for the new agent is made.
  transport_.reset();
  agent_ = std::make_shared<platform::snmp::MemoryAgent>();
  transport_ = std::make_unique<platform::snmp::ScopedTransport>(agent_);
}

platform::snmp::MemorySwitch& MacPageTest::AddSwitch(const std::string& ip,
                                                     const MacSwitch& content) {
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillSwitch(target, content);
  return target;
}

// The definitions are written to the same file name in the temp dir each time, so every call
// overwrites the file before loading.
void MacPageTest::FillSwitch(platform::snmp::MemorySwitch& target, const MacSwitch& content) {
  EXPECT_TRUE(
      target.Load(files_.Write("creatable.oids", content.macRows ? kMacTable : kCreatableColumns)))
      << target.error();
  // Port i goes under index i + 1: portStates {2, 2, 1} puts state 1 under ".3".
  for (std::size_t i = 0; i < content.portStates.size(); ++i) {
    const int port = static_cast<int>(i) + 1;
    target.Put(O(kPortIndexColumn + ("." + std::to_string(port))), Integer(port));
    target.Put(O(kPortStateColumn + ("." + std::to_string(port))), Integer(content.portStates[i]));
  }
  // Without globals both objects stay absent, which the read tests use for a switch holding
  // neither.
  if (content.globals) {
    target.Put(O(kAdminOid), Integer(content.globals->first));
    target.Put(O(kMethodOid), Integer(content.globals->second));
  }
  // An empty index is derived from the bytes: 00 11 22 33 44 55 becomes ".0.17.34.51.68.85".
  for (const MacRow& row : content.macs) {
    const std::string index =
        "." + (row.index.empty()
                   ? framework::MacIndex(framework::BytesToHex(row.macBytes, framework::kMacBytes))
                         .value()
                   : row.index);
    target.Put(O(kMacColumn + index), Octets(row.macBytes));
    target.Put(O(kVlanColumn + index), Octets(row.vlanName));
    target.Put(O(kRowStatusColumn + index), Integer(row.rowStatus));
  }
  // VLAN names go under the static name column by VLAN id; the default map gives three.
  for (const auto& [id, name] : content.vlans)
    target.Put(O(std::string(framework::kVlanStaticNameColumn) + "." + std::to_string(id)),
               Octets(name));
  // The save object is put with 0 so the switch already holds it when Apply writes it.
  target.Put(O(kSaveOid), Integer(0));
}

bool MacPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t ports,
                              std::size_t macs, std::size_t vlans) {
  // Every condition must hold in one check: readers ended, both port views and the count at
  // `ports`, and the VLAN combo's text empty exactly when no names are expected.
  const bool read = run.WaitUntil([&] {
    return !page.IsReading() && run.ListRows(kPortList).size() == ports &&
           run.ComboEntries(kFromPortId).size() == ports &&
           page.m_nPortCount == static_cast<int>(ports) &&
           run.ListRows(kMacListId).size() == macs &&
           run.ComboEntries(kVlanNameComboId).size() == vlans &&
           run.Text(kVlanNameComboId).empty() == (vlans == 0);
  });
  // What the readers posted before they ended may still wait in the queue.
  run.Pump();
  return read;
}

}  // namespace macauth::testing_page
