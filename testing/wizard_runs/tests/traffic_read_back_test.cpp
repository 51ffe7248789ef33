// The traffic segmentation wizard on two simulated KRT4210, read back: the
// rows one run applies to both switches are what a later run's page reads
// from each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/krt4210_run.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace testing_wizard_runs {
namespace {

using mervel::krt4210_run::kModel;
using mervel::krt4210_run::kPorts;
using mervel::krt4210_run::ShownRows;
using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kPortList = framework::kPortListId;
constexpr int kDeviceList = static_cast<int>(framework::kDeviceListId);

class TrafficReadBackTest : public PlugInOnSwitchesTest {
 protected:
  TrafficReadBackTest() : PlugInOnSwitchesTest("Mervel", kModel) {}

  // Waits until the page shows the table of the first chosen switch.
  static bool WaitForTable(ModalDriver& run) {
    return run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == kPorts &&
             run.ComboEntries(mervel::kFromPortId).size() == kPorts;
    });
  }
};

TEST_F(TrafficReadBackTest, TheRowsAppliedAreWhatTheNextRunReadsFromEachSwitch) {
  ASSERT_TRUE(StartSwitches({}));
  // Source ports 3 to 6 forward to ports 1-4 and 28, on both switches.
  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(WaitForTable(run));
    ASSERT_TRUE(run.PickCombo(mervel::kFromPortId, "3"));
    ASSERT_TRUE(run.PickCombo(mervel::kToPortId, "6"));
    ASSERT_TRUE(run.TypeText(mervel::kPortEditId, "1-4,28"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ASSERT_TRUE(WaitUntilPageRead(run));
    ASSERT_TRUE(run.ClickButton(framework::kApplyButtonId));
    EXPECT_EQ(run.ListRows(mervel::kStatusListId),
              (Rows{{kFirstIp, kModel, "Succeed"}, {kSecondIp, kModel, "Succeed"}}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  Rows written = ShownRows();
  for (int port = 3; port <= 6; ++port)
    written[port - 1][1] = "1-4,28";
  // Each switch in turn as the only one chosen (the first is checked as the
  // console's selected device).
  for (const int row : {0, 1}) {
    SCOPED_TRACE(row == 0 ? kFirstIp : kSecondIp);
    ui_.ExpectModal([&](ModalDriver& run) {
      if (row == 1) {
        ASSERT_TRUE(run.ClickListCheckBox(kDeviceList, 0));
        ASSERT_TRUE(run.ClickListCheckBox(kDeviceList, 1));
      }
      ASSERT_TRUE(run.PressNext());
      ASSERT_TRUE(WaitForTable(run));
      EXPECT_EQ(run.ListRows(kPortList), written);
      EXPECT_TRUE(run.PressCancel());
    });
    EXPECT_EQ(RunCommand(), E_NOTIMPL);
  }
}

}  // namespace
}  // namespace testing_wizard_runs
