// The MAC plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, edits port states,
// the global settings and the local MAC database, and applies; the switches'
// agents (real snmpd) log what they received. The second switch refuses the
// VLAN name of the entry the user adds. An entry whose destroy an Apply
// sent is made again when set back to "Create".
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "features/mac_access_control/mac_apply.h"
#include "framework/switch_access/switch_io.h"
#include "platform/com/guid.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace macauth {
namespace {

using platform::ui::ModalDriver;
using testing_switches::SetRecord;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kModel = "KRT4310";
// The fixture's switches: 28 ports, 3 and 4 disabled, 5 in another state;
// admin state enabled, local method; two database entries. They keep the
// name "staff" padded with zero bytes, in the VLAN table and in the
// database: the page shows it without the padding, leaves the entry both
// switches hold alike as it is, and gives a new entry the name as it shows
// it.
constexpr int kPorts = 28;
constexpr const char* kGuestsEntry = "0.160.201.1.2.3";  // 00A0C9010203
constexpr const char* kAddedEntry = "0.0.0.0.0.170";     // 0000000000AA
constexpr const char* kStaffHex = "7374616666";
constexpr const char* kStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2";
constexpr const char* kVlanColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2";
constexpr const char* kStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3";
// The MAC database's objects lie below this.
constexpr const char* kDatabaseEntry = "1.3.6.1.4.1.171.12.35.4.1.1.";

const char* FixtureState(int port) {
  return port == 3 || port == 4 ? "Disabled" : port == 5 ? "Other" : "Enabled";
}

class MacSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  MacSwitchesTest() : PlugInOnSwitchesTest("MAC", kModel) {}
};

TEST_F(MacSwitchesTest, AppliesTheEditsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  const std::string state(kStateColumn);
  const std::string vlan(kVlanColumn);
  const std::string status(kStatusColumn);
  ASSERT_TRUE(StartSwitches({vlan + "." + kAddedEntry}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    const auto* page = dynamic_cast<const CTrafficApply*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] {
      return !page->IsReading() && run.ListRows(framework::kPortListId).size() == kPorts &&
             run.ComboEntries(kFromPortId).size() == kPorts &&
             run.ListRows(kMacListId).size() == 2 &&
             run.ComboEntries(kVlanNameComboId).size() == 3 &&
             run.Text(kVlanNameComboId) == "default" && run.Check(kLocalRadioId) == BST_CHECKED;
    }));
    run.Pump();
    Rows ports;
    for (int port = 1; port <= kPorts; ++port)
      ports.push_back({std::to_string(port), FixtureState(port)});
    EXPECT_EQ(run.ListRows(framework::kPortListId), ports) << "the first switch's ports";
    EXPECT_EQ(run.ListRows(kMacListId),
              (Rows{{"001122334455", "staff", "Create"}, {"00A0C9010203", "guests", "Create"}}));
    EXPECT_EQ(run.ComboEntries(kVlanNameComboId),
              (std::vector<std::string>{"default", "guests", "staff"}));
    EXPECT_EQ(run.Check(kAdminEnabledRadioId), BST_CHECKED);

    // Ports 1 and 2 disabled, port 4 enabled.
    ASSERT_TRUE(run.PickCombo(kToPortId, "2"));
    ASSERT_TRUE(run.PickCombo(kPortStateComboId, "Disabled"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ASSERT_TRUE(run.ClickListCell(framework::kPortListId, 3, 1));
    ASSERT_TRUE(run.PickCombo(kPortStateComboId, "Enabled"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    // Admin state disabled; a new entry in VLAN staff; the guests entry deleted.
    ASSERT_TRUE(run.ClickButton(kAdminDisabledRadioId));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
    ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000aa"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.ClickListCell(kMacListId, 1, 0));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));

    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  // The staff entry, read from the first switch and unchanged, goes to
  // neither: the second switch holds it alike, its name padded as well.
  const std::vector<SetRecord> sets = [&] {
    std::vector<SetRecord> records;
    for (int port = 1; port <= kPorts; ++port) {
      // "Other" is left as the switch holds it.
      if (port == 5)
        continue;
      const bool disabled = port <= 3;  // 1-2 updated, 3 as read; 4 updated to enabled
      records.push_back({state + "." + std::to_string(port), "INTEGER", disabled ? "2" : "1"});
    }
    records.push_back({"1.3.6.1.4.1.171.12.35.1.1.0", "INTEGER", "1"});  // admin state disabled
    records.push_back({"1.3.6.1.4.1.171.12.35.1.2.0", "INTEGER", "1"});  // local method
    records.push_back({status + "." + kGuestsEntry, "INTEGER", "6"});
    records.push_back({vlan + "." + kAddedEntry, "OCTET STRING", kStaffHex});
    records.push_back({status + "." + kAddedEntry, "INTEGER", "4"});
    return records;
  }();
  std::vector<SetRecord> saved = sets;
  saved.push_back({"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "5"});
  EXPECT_EQ(first_->SetLog(), saved) << "every request in order, then the save request";
  EXPECT_EQ(second_->SetLog(), sets) << "every request, and no save request";
}

// The SETs of the MAC database a switch received from its `from`th SET on.
std::vector<SetRecord> DatabaseSets(const testing_switches::SimulatedSwitch& target,
                                    std::size_t from) {
  const std::vector<SetRecord> log = target.SetLog();
  std::vector<SetRecord> sets;
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].oid.starts_with(kDatabaseEntry))
      sets.push_back(log[i]);
  }
  return sets;
}

// On two strict switches (real snmpd), the guests entry read is deleted and
// applied: both destroy it. Set back to "Create", the next Apply asks each
// switch, which lacks it now, and makes it again there, under the name it
// was read with; a further Apply sends nothing of it.
TEST_F(MacSwitchesTest, AnEntryWhoseDestroyWasSentIsMadeAgainOnCreate) {
  const std::string vlan(kVlanColumn);
  const std::string status(kStatusColumn);
  const testing_switches::SwitchOptions strict{.recreationRefused = {status}};
  ASSERT_TRUE(StartSwitchesWith(strict, strict));
  using Records = std::vector<SetRecord>;
  std::vector<Records> firstSets;
  std::vector<Records> secondSets;
  const auto apply = [&](ModalDriver& run) {
    const std::size_t firstFrom = first_->SetLog().size();
    const std::size_t secondFrom = second_->SetLog().size();
    ASSERT_TRUE(run.ClickButton(framework::kApplyButtonId));
    EXPECT_EQ(run.ListRows(kStatusListId),
              (Rows{{kFirstIp, kModel, "Succeed"}, {kSecondIp, kModel, "Succeed"}}));
    firstSets.push_back(DatabaseSets(*first_, firstFrom));
    secondSets.push_back(DatabaseSets(*second_, secondFrom));
  };
  const auto guestsAction = [&](ModalDriver& run, const char* action) {
    ASSERT_TRUE(run.ClickListCell(kMacListId, 1, 0));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, action));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
  };
  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(WaitUntilPageRead(run));
    ASSERT_EQ(run.ListRows(kMacListId)[1],
              (std::vector<std::string>{"00A0C9010203", "guests", "Create"}));
    guestsAction(run, "Delete");
    apply(run);
    guestsAction(run, "Create");
    apply(run);
    apply(run);
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  const std::vector<Records> sent = {{{status + "." + kGuestsEntry, "INTEGER", "6"}},
                                     {{vlan + "." + kGuestsEntry, "OCTET STRING", "677565737473"},
                                      {status + "." + kGuestsEntry, "INTEGER", "4"}},
                                     {}};
  EXPECT_EQ(firstSets, sent);
  EXPECT_EQ(secondSets, sent);
  // Read again: the entry is there, active, in VLAN guests.
  const std::vector<std::string> cells = {vlan + "." + kGuestsEntry, status + "." + kGuestsEntry};
  constexpr platform::snmp::ValueKind kKinds[] = {platform::snmp::ValueKind::kOctetString,
                                                  platform::snmp::ValueKind::kInteger};
  for (const char* ip : {kFirstIp, kSecondIp}) {
    EXPECT_EQ(framework::ReadScalars(ip, "public", cells, kKinds),
              (framework::WalkRow{"guests", "1"}))
        << ip;
  }
}

}  // namespace
}  // namespace macauth
