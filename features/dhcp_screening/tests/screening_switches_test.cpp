// The Wentar plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, changes port
// states, the global settings and the DHCP offer filter on the screening
// page and applies; the switches' agents (real snmpd) log what they received.
// The second switch refuses the state of port 3. A switch that misses an
// Apply takes the filters' rows at the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/dhcp_screening/screening_apply.h"
#include "framework/switch_access/switch_io.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace wentar {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using testing_switches::SetRecord;

constexpr const char* kModel = "KVN4420-10";
// The screening objects the page writes.
constexpr const char* kStateColumn = "1.3.6.1.4.1.171.12.37.1.2.1.2";
constexpr const char* kTrapLogOid = "1.3.6.1.4.1.171.12.37.1.4.0";
constexpr const char* kDurationOid = "1.3.6.1.4.1.171.12.37.1.3.0";
constexpr const char* kPortMapColumn = "1.3.6.1.4.1.171.12.37.1.1.1.3";
constexpr const char* kRowStatusColumn = "1.3.6.1.4.1.171.12.37.1.1.1.4";
// The filter table's objects lie below this.
constexpr const char* kFilterEntry = "1.3.6.1.4.1.171.12.37.1.1.1.";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";
constexpr int kFixturePorts = 28;
// Ports the fixture screens.
constexpr int kScreenedPorts[] = {1, 2, 3, 4, 9};

class ScreeningSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  ScreeningSwitchesTest() : PlugInOnSwitchesTest("Wentar", kModel) {}

  // Both switches hold the fixture's two filter entries and refuse
  // createAndGo of a row they hold, but a `lenientSecond`, which takes it
  // and whose second entry someone took out of service and gave port 8;
  // the person changes nothing and applies. Each switch's SET log and its
  // entries read again over SNMP are checked.
  void RunUnchanged(bool lenientSecond);
};

bool Screened(int port) {
  return std::find(std::begin(kScreenedPorts), std::end(kScreenedPorts), port) !=
         std::end(kScreenedPorts);
}

SetRecord Integer(const std::string& oid, const std::string& value) {
  return {oid, "INTEGER", value};
}

TEST_F(ScreeningSwitchesTest, AppliesTheEditedSettingsToEverySwitchAndSavesOnlyTheOneThatTookThem) {
  const std::string stateColumn(kStateColumn);
  ASSERT_TRUE(StartSwitches({stateColumn + ".3"}));

  Rows fixturePorts;
  for (int port = 1; port <= kFixturePorts; ++port)
    fixturePorts.push_back({std::to_string(port), Screened(port) ? "Enabled" : "Disabled"});

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(framework::kPortListId).size() == fixturePorts.size() &&
             run.ComboEntries(kFromPortId).size() == fixturePorts.size() &&
             run.ListRows(kFilterListId).size() == 2 &&
             // The switch's globals differ from what the page shows at first.
             run.Check(kTrapLogDisabledId) == BST_CHECKED &&
             run.Check(kDuration1MinId) == BST_CHECKED;
    }));
    EXPECT_EQ(run.ListRows(framework::kPortListId), fixturePorts) << "the first switch's ports";
    EXPECT_EQ(run.ListRows(kFilterListId), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"},
                                                 {"192.168.1.254", "0011223344FF", "7,20-22"}}));
    EXPECT_EQ(run.Check(kTrapLogEnabledId), BST_UNCHECKED);
    EXPECT_EQ(run.Check(kDuration5MinsId), BST_UNCHECKED);

    // Ports 5-8 screened; trap/log on, 30 minutes.
    EXPECT_TRUE(run.PickCombo(kFromPortId, "5"));
    EXPECT_TRUE(run.PickCombo(kToPortId, "8"));
    EXPECT_TRUE(run.PickCombo(kPortStateComboId, "Enabled"));
    EXPECT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    EXPECT_TRUE(run.ClickButton(kTrapLogEnabledId));
    EXPECT_TRUE(run.ClickButton(kDuration30MinsId));
    // The first filter goes, the second gets new ports, a third is added.
    EXPECT_TRUE(run.ClickListCell(kFilterListId, 0, 0));
    EXPECT_TRUE(run.ClickButton(kDeleteFilterButtonId));
    EXPECT_TRUE(run.ClickListCell(kFilterListId, 0, 2));
    EXPECT_TRUE(run.TypeText(kFilterPortsEditId, "7-9"));
    EXPECT_TRUE(run.ClickButton(kAddFilterButtonId));
    EXPECT_TRUE(run.TypeText(kServerIpId, "172.16.0.9"));
    EXPECT_TRUE(run.TypeText(kMacEditId, "001122AABBCC"));
    EXPECT_TRUE(run.TypeText(kFilterPortsEditId, "2,4-6"));
    EXPECT_TRUE(run.ClickButton(kAddFilterButtonId));

    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  const std::string portMap(kPortMapColumn);
  const std::string rowStatus(kRowStatusColumn);
  const std::string kept = "192.168.1.254.0.17.34.51.68.255";
  const std::string added = "172.16.0.9.0.17.34.170.187.204";
  // The entry both switches hold gets its new ports there, alone; the one
  // added, which neither holds, is made on both.
  const auto sent = [&] {
    std::vector<SetRecord> records;
    for (int port = 1; port <= kFixturePorts; ++port) {
      const bool enabled = Screened(port) || (port >= 5 && port <= 8);
      records.push_back(Integer(stateColumn + "." + std::to_string(port), enabled ? "1" : "2"));
    }
    records.push_back(Integer(kTrapLogOid, "1"));
    records.push_back(Integer(kDurationOid, "3"));
    records.push_back(Integer(rowStatus + ".10.90.90.1.0.160.201.1.2.3", "6"));
    records.push_back({portMap + "." + kept, "OCTET STRING", "03800000"});
    records.push_back({portMap + "." + added, "OCTET STRING", "5C000000"});
    records.push_back(Integer(rowStatus + "." + added, "4"));
    return records;
  }();
  std::vector<SetRecord> saved = sent;
  saved.push_back(Integer(kSaveOid, "5"));
  EXPECT_EQ(first_->SetLog(), saved) << "every request in order, then the save request";
  EXPECT_EQ(second_->SetLog(), sent) << "every request, and no save request";
}

void ScreeningSwitchesTest::RunUnchanged(bool lenientSecond) {
  const std::string rowStatus(kRowStatusColumn);
  const std::string portMap(kPortMapColumn);
  const std::string entry1 = "10.90.90.1.0.160.201.1.2.3";
  const std::string entry2 = "192.168.1.254.0.17.34.51.68.255";
  const testing_switches::SwitchOptions strict{.recreationRefused = {rowStatus}};
  ASSERT_TRUE(
      StartSwitchesWith(strict, lenientSecond ? testing_switches::SwitchOptions{} : strict));
  std::size_t setsBefore = 0;
  if (lenientSecond) {
    framework::SwitchWriter elsewhere(kSecondIp, "private");
    ASSERT_TRUE(elsewhere.Send({framework::IntegerBinding(rowStatus + "." + entry2, "2")}));
    ASSERT_TRUE(elsewhere.Send({framework::SetBinding{portMap + "." + entry2, SNMP_VALUE_OCTETS,
                                                      std::string("\x01\0\0\0", 4)}}));
    setsBefore = second_->SetLog().size();
  }
  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kFilterListId).size() == 2; }));
    ApplyAndFinish(run, kStatusListId, "Succeed");
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  std::vector<SetRecord> settings;
  for (int port = 1; port <= kFixturePorts; ++port)
    settings.push_back(Integer(std::string(kStateColumn) + "." + std::to_string(port),
                               Screened(port) ? "1" : "2"));
  settings.push_back(Integer(kTrapLogOid, "2"));
  settings.push_back(Integer(kDurationOid, "1"));
  std::vector<SetRecord> second = settings;
  if (lenientSecond)
    second.push_back({portMap + "." + entry2, "OCTET STRING", "02001C00"});
  settings.push_back(Integer(kSaveOid, "5"));
  second.push_back(Integer(kSaveOid, "5"));
  EXPECT_EQ(first_->SetLog(), settings) << "no entry goes to the switch read";
  const std::vector<SetRecord> secondLog = second_->SetLog();
  EXPECT_EQ(std::vector<SetRecord>(secondLog.begin() + static_cast<std::ptrdiff_t>(setsBefore),
                                   secondLog.end()),
            second)
      << "an entry goes to the other switch only where its ports differ";

  // Read again over SNMP: each entry's port map and status.
  const std::vector<std::string> entries = {portMap + "." + entry1, rowStatus + "." + entry1,
                                            portMap + "." + entry2, rowStatus + "." + entry2};
  constexpr platform::snmp::ValueKind kKinds[] = {
      platform::snmp::ValueKind::kOctetString, platform::snmp::ValueKind::kInteger,
      platform::snmp::ValueKind::kOctetString, platform::snmp::ValueKind::kInteger};
  const framework::WalkRow held = {std::string("\xE8\0\0\0", 4), "1",
                                   std::string("\x02\0\x1C\0", 4), "1"};
  framework::WalkRow secondHeld = held;
  if (lenientSecond)
    secondHeld[3] = "2";
  EXPECT_EQ(framework::ReadScalars(kFirstIp, "public", entries, kKinds), held);
  EXPECT_EQ(framework::ReadScalars(kSecondIp, "public", entries, kKinds), secondHeld)
      << "its status kept, its ports as listed";
}

// Two switches that refuse createAndGo of a row they hold take nothing but
// the port states and the globals, and are saved (before: the second
// refused each entry and failed, unsaved).
TEST_F(ScreeningSwitchesTest, TwoStrictSwitchesHoldingTheSameEntriesTakeNoEntry) {
  RunUnchanged(false);
}

// A lenient switch holding an entry notInService with other ports keeps it
// notInService and takes the ports listed, alone (before: createAndGo made
// it active).
TEST_F(ScreeningSwitchesTest, ALenientSwitchKeepsAnEntryNotInServiceAndTakesItsPorts) {
  RunUnchanged(true);
}

// The filter table's SETs a switch received from its `from`th SET on, and
// its saves.
std::vector<SetRecord> FilterSets(const testing_switches::SimulatedSwitch& target,
                                  std::size_t from) {
  const std::vector<SetRecord> log = target.SetLog();
  std::vector<SetRecord> sets;
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].oid.starts_with(kFilterEntry) || log[i].oid == kSaveOid)
      sets.push_back(log[i]);
  }
  return sets;
}

// Two strict switches; the second is off (nothing answers at its address)
// while the first Apply deletes the read F1 and adds F3 (its client's last
// byte 0: the held-row question's second request names the index without
// it). Back with what it held, it takes the next Apply: F1 destroyed, F3
// made. F3 deleted, then added again: each Apply sends the pending
// deletions once more, which switches lacking the rows answer without
// error, and F3 is made again on both.
TEST_F(ScreeningSwitchesTest, ASwitchThatMissedAnApplyTakesTheRowsAtTheNext) {
  const testing_switches::SwitchOptions strict{.recreationRefused = {kRowStatusColumn}};
  ASSERT_TRUE(StartSwitchesWith(strict, strict));
  // A short time-out while the second switch is off.
  std::optional<platform::snmp::ScopedAccessOptions> shortTimeOut;
  const std::uint16_t port = first_->port();
  std::optional<testing_switches::SilentAgent> off;
  const std::string f1 = "10.90.90.1.0.160.201.1.2.3";
  const std::string f3 = "10.0.0.7.170.187.204.221.238.0";
  const std::string rowStatus(kRowStatusColumn);
  const std::string portMap(kPortMapColumn);
  const SetRecord save = Integer(kSaveOid, "5");
  const SetRecord destroyF1 = Integer(rowStatus + "." + f1, "6");
  const SetRecord destroyF3 = Integer(rowStatus + "." + f3, "6");
  const auto makeF3 = [&](const char* map) {
    return std::vector<SetRecord>{{portMap + "." + f3, "OCTET STRING", map},
                                  Integer(rowStatus + "." + f3, "4")};
  };
  using Records = std::vector<SetRecord>;
  std::vector<Rows> status;
  std::vector<Records> firstSets;
  std::vector<Records> secondSets;
  const auto apply = [&](ModalDriver& run) {
    const std::size_t firstFrom = first_->SetLog().size();
    const std::size_t secondFrom = second_ ? second_->SetLog().size() : 0;
    ASSERT_TRUE(run.ClickButton(framework::kApplyButtonId));
    status.push_back(run.ListRows(kStatusListId));
    firstSets.push_back(FilterSets(*first_, firstFrom));
    secondSets.push_back(second_ ? FilterSets(*second_, secondFrom) : Records{});
  };
  const auto filterRow = [&](ModalDriver& run, const std::string& mac) {
    const Rows rows = run.ListRows(kFilterListId);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row][1] == mac)
        return static_cast<int>(row);
    }
    return -1;
  };
  const auto addF3 = [&](ModalDriver& run, const char* ports) {
    ASSERT_TRUE(run.TypeText(kServerIpId, "10.0.0.7"));
    ASSERT_TRUE(run.TypeText(kMacEditId, "AABBCCDDEE00"));
    ASSERT_TRUE(run.TypeText(kFilterPortsEditId, ports));
    ASSERT_TRUE(run.ClickButton(kAddFilterButtonId));
  };
  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(WaitUntilPageRead(run));
    second_.reset();
    off.emplace(kSecondIp, port);
    ASSERT_TRUE(off->ok());
    shortTimeOut.emplace(platform::snmp::AccessOptions{.timeout = std::chrono::seconds(1),
                                                       .pause = platform::snmp::NoPause});
    ASSERT_TRUE(run.ClickListCell(kFilterListId, filterRow(run, "00A0C9010203"), 0));
    ASSERT_TRUE(run.ClickButton(kDeleteFilterButtonId));
    addF3(run, "1-2");
    apply(run);

    shortTimeOut.reset();
    off.reset();
    second_.emplace(kSecondIp, port, FixturePath(), strict);
    ASSERT_TRUE(second_->ok()) << second_->error();
    apply(run);

    ASSERT_TRUE(run.ClickListCell(kFilterListId, filterRow(run, "AABBCCDDEE00"), 0));
    ASSERT_TRUE(run.ClickButton(kDeleteFilterButtonId));
    apply(run);

    addF3(run, "3");
    EXPECT_EQ(run.ListRows(kPendingDeletionListId), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"}}))
        << "the deletion taken back";
    apply(run);
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  const Rows bothTook = {{kFirstIp, kModel, "Succeed"}, {kSecondIp, kModel, "Succeed"}};
  EXPECT_EQ(status, (std::vector<Rows>{{{kFirstIp, kModel, "Succeed"}, {kSecondIp, kModel, "Fail"}},
                                       bothTook,
                                       bothTook,
                                       bothTook}));
  const auto concat = [](Records head, const Records& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  EXPECT_EQ(firstSets,
            (std::vector<Records>{concat(concat({destroyF1}, makeF3("C0000000")), {save}),
                                  {destroyF1, save},
                                  {destroyF1, destroyF3, save},
                                  concat(concat({destroyF1}, makeF3("20000000")), {save})}));
  EXPECT_EQ(secondSets,
            (std::vector<Records>{{},
                                  concat(concat({destroyF1}, makeF3("C0000000")), {save}),
                                  {destroyF1, destroyF3, save},
                                  concat(concat({destroyF1}, makeF3("20000000")), {save})}));

  // Read again: F1 gone, F3 on port 3, F2 as it was.
  const std::string entry2 = "192.168.1.254.0.17.34.51.68.255";
  const std::vector<std::string> entries = {rowStatus + "." + f1, portMap + "." + f3,
                                            rowStatus + "." + f3, portMap + "." + entry2,
                                            rowStatus + "." + entry2};
  using platform::snmp::ValueKind;
  constexpr ValueKind kKinds[] = {ValueKind::kInteger, ValueKind::kOctetString, ValueKind::kInteger,
                                  ValueKind::kOctetString, ValueKind::kInteger};
  const framework::WalkRow held = {"0", std::string("\x20\0\0\0", 4), "1",
                                   std::string("\x02\0\x1C\0", 4), "1"};
  EXPECT_EQ(framework::ReadScalars(kFirstIp, "public", entries, kKinds), held)
      << "a missing row's status reads 0";
  EXPECT_EQ(framework::ReadScalars(kSecondIp, "public", entries, kKinds), held);
}

}  // namespace
}  // namespace wentar
