// The Mervel plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, edits a range of
// source ports on the traffic segmentation page and applies; the switches'
// agents (real snmpd) log what they received. The second switch refuses one
// forwarding-port object.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/traffic_segmentation/port_map_reader.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/fixture_file.h"
#include "platform/snmp/transport.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace mervel {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;

// The port list the page should show for the model's fixture: one row per
// source port, as the 8-byte reader converts the bitmaps.
Rows FixtureRows(const std::string& fixturePath, const TrafficModel& model,
                 std::vector<std::string>& bitmaps) {
  const auto fixture = platform::snmp::LoadFixtureFile(fixturePath);
  EXPECT_TRUE(fixture.error.empty()) << fixture.error;
  Rows rows;
  const auto column = platform::snmp::ParseOid(model.forwardingPortsColumn).value();
  for (const auto& object : fixture.objects) {
    if (!platform::snmp::IsBelow(object.oid, column))
      continue;
    const std::string port = std::to_string(object.oid.back());
    const PortMapRow row = PortMapRowOf8({port, object.value.bytes}, model.wide);
    rows.push_back({row.sourcePort, row.forwardingPorts});
    bitmaps.push_back(framework::BytesToHex(object.value.bytes));
  }
  return rows;
}

class TrafficSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  TrafficSwitchesTest() : PlugInOnSwitchesTest("Mervel", kModel) {}
};

TEST_F(TrafficSwitchesTest, AppliesEditedRowsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  const TrafficModel& model = *FindTrafficModel(kModel);
  std::vector<std::string> fixtureBitmaps;
  const Rows fixtureRows = FixtureRows(FixturePath(), model, fixtureBitmaps);
  ASSERT_EQ(fixtureRows.size(), 28u);
  const std::string forwarding(model.forwardingPortsColumn);
  const std::string refused = forwarding + ".5";

  ASSERT_TRUE(StartSwitches({refused}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == fixtureRows.size() &&
             run.ComboEntries(kFromPortId).size() == fixtureRows.size();
    }));
    EXPECT_EQ(run.ListRows(kPortList), fixtureRows) << "the first switch's table";

    ASSERT_TRUE(run.PickCombo(kFromPortId, "3"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.TypeText(kPortEditId, "1-4,28"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  std::vector<testing_switches::SetRecord> rows;
  for (std::size_t row = 0; row < fixtureRows.size(); ++row) {
    const bool edited = row >= 2 && row <= 5;
    rows.push_back({forwarding + "." + std::to_string(row + 1), "OCTET STRING",
                    edited ? "F0000010" : fixtureBitmaps[row]});
  }
  std::vector<testing_switches::SetRecord> saved = rows;
  saved.push_back({std::string(model.saveOid), "INTEGER", std::string(model.saveValue)});
  EXPECT_EQ(first_->SetLog(), saved) << "every row in order, then the save request";
  EXPECT_EQ(second_->SetLog(), rows) << "every row, and no save request";
}

}  // namespace
}  // namespace mervel
