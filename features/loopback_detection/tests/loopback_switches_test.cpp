// The Kastrin plug-in end to end: the console runs its command, the user
// picks two simulated switches of one model on the device page, changes the
// detection state of two port ranges and the global settings on the
// loopback page and applies; the switches' agents (real snmpd) log what they
// received. The second switch refuses one port's detection state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/loopback_detection/loopback_apply.h"
#include "platform/com/guid.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace kastrin {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using testing_switches::SetRecord;

// The fixture's KRT4210 switches: detection enabled, interval 10, recover
// time 60, port based; 28 ports, detection on ports 1-8, port 3 in a loop,
// port 4 in error, port 5 with a status the page shows as "None".
constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;
constexpr int kPorts = 28;
constexpr const char* kPortStateColumn = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.2";
constexpr const char* kGlobalGroup = "1.3.6.1.4.1.171.11.64.1.2.12.1";

// The port list the page shows for the fixture.
Rows ShownRows() {
  Rows rows;
  for (int port = 1; port <= kPorts; ++port) {
    const char* status = port == 3 ? "Loop" : port == 4 ? "Error" : port == 5 ? "None" : "Normal";
    rows.push_back({std::to_string(port), port <= 8 ? "Enabled" : "Disabled", status});
  }
  return rows;
}

class LoopbackSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  LoopbackSwitchesTest() : PlugInOnSwitchesTest("Kastrin", kModel) {}
};

TEST_F(LoopbackSwitchesTest, AppliesPortsAndGlobalsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  ASSERT_TRUE(StartSwitches({std::string(kPortStateColumn) + ".5"}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == kPorts &&
             run.ComboEntries(kFromPortId).size() == kPorts && !run.Text(kIntervalEditId).empty();
    }));
    EXPECT_EQ(run.ListRows(kPortList), ShownRows()) << "the first switch's ports";
    EXPECT_EQ(run.Text(kGlobalStateId), "Enabled");
    EXPECT_EQ(run.Text(kIntervalEditId), "10");
    EXPECT_EQ(run.Text(kRecoverTimeEditId), "60");
    EXPECT_EQ(run.Text(kModeId), "Port Based");

    ASSERT_TRUE(run.PickCombo(kFromPortId, "9"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "12"));
    ASSERT_TRUE(run.PickCombo(kPortStateId, "Enabled"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ASSERT_TRUE(run.PickCombo(kFromPortId, "1"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "2"));
    ASSERT_TRUE(run.PickCombo(kPortStateId, "Disabled"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ASSERT_TRUE(run.PickCombo(kGlobalStateId, "Disabled"));
    ASSERT_TRUE(run.TypeText(kIntervalEditId, "30"));
    ASSERT_TRUE(run.PickCombo(kModeId, "VLAN Based"));
    ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, "0"));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  // Ports 1-2 disabled and 9-12 enabled by the user; 3-8 enabled as read.
  std::vector<SetRecord> sets;
  for (int port = 1; port <= kPorts; ++port) {
    const bool enabled = (port >= 3 && port <= 8) || (port >= 9 && port <= 12);
    sets.push_back({std::string(kPortStateColumn) + "." + std::to_string(port), "INTEGER",
                    enabled ? "1" : "2"});
  }
  const std::string global(kGlobalGroup);
  sets.push_back({global + ".1.0", "INTEGER", "2"});  // disabled
  sets.push_back({global + ".2.0", "INTEGER", "30"});
  sets.push_back({global + ".4.0", "INTEGER", "1"});  // VLAN based
  sets.push_back({global + ".3.0", "INTEGER", "0"});
  std::vector<SetRecord> saved = sets;
  saved.push_back({"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "3"});
  EXPECT_EQ(first_->SetLog(), saved) << "every port in order, the globals, then the save request";
  EXPECT_EQ(second_->SetLog(), sets) << "every port and the globals, and no save request";
}

}  // namespace
}  // namespace kastrin
