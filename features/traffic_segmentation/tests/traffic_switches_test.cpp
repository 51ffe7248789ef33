// The Mervel plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, edits a range of
// source ports on the traffic segmentation page and applies; the switches'
// agents (real snmpd) log what they received. The second switch refuses one
// forwarding-port object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/krt4210_run.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "platform/com/guid.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace mervel {
namespace {

using krt4210_run::kModel;
using krt4210_run::kPorts;
using krt4210_run::kRefusedRow;
using krt4210_run::SaveRecord;
using krt4210_run::ShownRows;
using krt4210_run::WrittenRows;
using platform::ui::ModalDriver;

constexpr int kPortList = framework::kPortListId;

class TrafficSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  TrafficSwitchesTest() : PlugInOnSwitchesTest("Mervel", kModel) {}
};

TEST_F(TrafficSwitchesTest, AppliesEditedRowsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  ASSERT_TRUE(StartSwitches({kRefusedRow}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == kPorts &&
             run.ComboEntries(kFromPortId).size() == kPorts;
    }));
    EXPECT_EQ(run.ListRows(kPortList), ShownRows()) << "the first switch's table";

    ASSERT_TRUE(run.PickCombo(kFromPortId, "3"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.TypeText(kPortEditId, "1-4,28"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  const std::vector<testing_switches::SetRecord> rows = WrittenRows();
  ASSERT_EQ(rows[4], (testing_switches::SetRecord{"1.3.6.1.4.1.171.11.64.1.2.13.1.1.2.5",
                                                  "OCTET STRING", "F0000010"}));
  std::vector<testing_switches::SetRecord> saved = rows;
  saved.push_back(SaveRecord());
  EXPECT_EQ(first_->SetLog(), saved) << "every row in order, then the save request";
  EXPECT_EQ(second_->SetLog(), rows) << "every row, and no save request";
}

}  // namespace
}  // namespace mervel
