// The Ondrel plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, gives a range of
// ports new storm control settings, changes the trap setting and applies;
// the switches' agents (real snmpd) log what they received. The second
// switch refuses one port's interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/storm_control/storm_apply.h"
#include "platform/com/guid.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace ondrel {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

// Threshold in column .10, saved with "3". The fixture's 28 ports control
// broadcast and drop at 131072 Kbps without count down, interval 5, except
// port 2 (every type, shutdown forever at 512, 10 minutes, 20 seconds), port
// 5 (nothing, 5 minutes, 30 seconds) and port 28 (multicast and unknown
// unicast, shutdown, 30 minutes, 15 seconds); the trap setting is "storm
// cleared".
constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;
constexpr int kPorts = 28;
constexpr const char* kEntry = "1.3.6.1.4.1.171.12.25.3.1.1";
// The columns Apply writes, in its order: broadcast, multicast, unknown
// unicast, action, threshold, count down, interval.
constexpr int kWrittenColumns[] = {3, 4, 5, 6, 10, 7, 8};

// The port list the page shows for the fixture.
Rows ShownRows() {
  Rows rows;
  for (int port = 1; port <= kPorts; ++port) {
    const std::string p = std::to_string(port);
    if (port == 2)
      rows.push_back(
          {p, "Broadcast+Multicast+Unknown unicast", "Shutdown", "512", "10", "20", "yes"});
    else if (port == 5)
      rows.push_back({p, "None", "Drop", "131072", "5", "30", "no"});
    else if (port == kPorts)
      rows.push_back({p, "Multicast+Unknown unicast", "Shutdown", "131072", "30", "15", "no"});
    else
      rows.push_back({p, "Broadcast", "Drop", "131072", "0", "5", "no"});
  }
  return rows;
}

// The values Apply writes for a port, in the order of kWrittenColumns: ports
// 3-6 as edited, the others as read.
std::vector<std::string> WrittenValues(int port) {
  if (port >= 3 && port <= 6)
    return {"2", "2", "1", "1", "2048", "15", "10"};
  if (port == 2)
    return {"2", "2", "2", "1", "512", "10", "20"};
  if (port == 5)
    return {"1", "1", "1", "2", "131072", "5", "30"};
  if (port == kPorts)
    return {"1", "2", "2", "1", "131072", "30", "15"};
  return {"2", "1", "1", "2", "131072", "0", "5"};
}

class StormSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  StormSwitchesTest() : PlugInOnSwitchesTest("Ondrel", kModel) {}
};

TEST_F(StormSwitchesTest, AppliesEveryPortAndTheTrapSettingAndSavesOnlyTheSwitchThatTookThemAll) {
  ASSERT_TRUE(StartSwitches({"1.3.6.1.4.1.171.12.25.3.1.1.8.5"}));  // port 5's interval

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    // The storm reader selects the first port when its walk is done.
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == kPorts &&
             run.ComboEntries(kFromPortId).size() == kPorts && run.Text(kFromPortId) == "1" &&
             run.Text(kTrapComboId) == "StormCleared";
    }));
    EXPECT_EQ(run.ListRows(kPortList), ShownRows()) << "the first switch's table";
    EXPECT_EQ(run.Text(kThresholdLabelId), "Threshold (512-1024000)");

    ASSERT_TRUE(run.PickCombo(kFromPortId, "3"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.PickCombo(kStormTypeComboId, "Broadcast+Multicast"));
    ASSERT_TRUE(run.PickCombo(kActionComboId, "Shutdown"));
    ASSERT_TRUE(run.TypeText(kCountDownEditId, "15"));
    ASSERT_TRUE(run.TypeText(kIntervalEditId, "10"));
    ASSERT_TRUE(run.TypeText(kThresholdEditId, "2048"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ASSERT_TRUE(run.PickCombo(kTrapComboId, "Both"));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  std::vector<testing_switches::SetRecord> sets;
  for (int port = 1; port <= kPorts; ++port) {
    const std::vector<std::string> values = WrittenValues(port);
    for (std::size_t i = 0; i < std::size(kWrittenColumns); ++i) {
      sets.push_back({std::string(kEntry) + "." + std::to_string(kWrittenColumns[i]) + "." +
                          std::to_string(port),
                      "INTEGER", values[i]});
    }
  }
  ASSERT_EQ(sets[7],
            (testing_switches::SetRecord{"1.3.6.1.4.1.171.12.25.3.1.1.3.2", "INTEGER", "2"}));
  sets.push_back({"1.3.6.1.4.1.171.12.25.1.2.0", "INTEGER", "4"});  // trap setting "Both"
  std::vector<testing_switches::SetRecord> saved = sets;
  saved.push_back({"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "3"});
  EXPECT_EQ(first_->SetLog(), saved) << "every port in order, the trap setting, then the save";
  EXPECT_EQ(second_->SetLog(), sets) << "every port and the trap setting, and no save request";
}

}  // namespace
}  // namespace ondrel
