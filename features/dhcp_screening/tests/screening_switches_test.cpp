// The Wentar plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, changes port
// states, the global settings and the DHCP offer filter on the screening
// page and applies; the switches' agents (real snmpd) log what they received.
// The second switch refuses the state of port 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/dhcp_screening/screening_apply.h"
#include "platform/com/guid.h"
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
constexpr int kFixturePorts = 28;
// Ports the fixture screens.
constexpr int kScreenedPorts[] = {1, 2, 3, 4, 9};

class ScreeningSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  ScreeningSwitchesTest() : PlugInOnSwitchesTest("Wentar", kModel) {}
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
  // The entry the first switch holds gets its new ports there, alone; the
  // second switch gets it whole.
  const auto sent = [&](bool switchRead) {
    std::vector<SetRecord> records;
    for (int port = 1; port <= kFixturePorts; ++port) {
      const bool enabled = Screened(port) || (port >= 5 && port <= 8);
      records.push_back(Integer(stateColumn + "." + std::to_string(port), enabled ? "1" : "2"));
    }
    records.push_back(Integer(kTrapLogOid, "1"));
    records.push_back(Integer(kDurationOid, "3"));
    records.push_back(Integer(rowStatus + ".10.90.90.1.0.160.201.1.2.3", "6"));
    records.push_back({portMap + "." + kept, "OCTET STRING", "03800000"});
    if (!switchRead)
      records.push_back(Integer(rowStatus + "." + kept, "4"));
    records.push_back({portMap + "." + added, "OCTET STRING", "5C000000"});
    records.push_back(Integer(rowStatus + "." + added, "4"));
    return records;
  };
  std::vector<SetRecord> saved = sent(true);
  saved.push_back(Integer("1.3.6.1.4.1.171.12.1.2.6.0", "5"));
  EXPECT_EQ(first_->SetLog(), saved) << "every request in order, then the save request";
  EXPECT_EQ(second_->SetLog(), sent(false)) << "every request, and no save request";
}

}  // namespace
}  // namespace wentar
