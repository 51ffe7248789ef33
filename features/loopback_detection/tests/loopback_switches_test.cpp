// The Kastrin plug-in end to end: the console runs its command, the user
// picks two simulated switches of one model on the device page, changes the
// detection state of two port ranges and the global settings on the
// loopback page and applies; the switches' agents (real snmpd) log what they
// received. The second switch refuses one port's detection state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "features/loopback_detection/loopback_apply.h"
#include "features/loopback_detection/loopback_models.h"
#include "features/loopback_detection/loopback_readers.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/fixture_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace kastrin {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using testing_switches::SetRecord;

constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;

// The fixture's INTEGER objects by OID.
std::map<std::string, std::string> FixtureIntegers(const std::string& fixturePath) {
  const auto fixture = platform::snmp::LoadFixtureFile(fixturePath);
  EXPECT_TRUE(fixture.error.empty()) << fixture.error;
  std::map<std::string, std::string> values;
  for (const auto& object : fixture.objects) {
    if (object.value.kind == platform::snmp::ValueKind::kInteger)
      values[platform::snmp::FormatOid(object.oid)] = std::to_string(object.value.number);
  }
  return values;
}

// The port list the page should show for the fixture: one row per port.
Rows FixtureRows(const std::map<std::string, std::string>& values, const LoopbackOids& oids) {
  Rows rows;
  for (int port = 1;; ++port) {
    const std::string index = "." + std::to_string(port);
    const auto found = values.find(oids.portIndex + index);
    if (found == values.end())
      break;
    const LoopbackPortRow row = PortRowOf(
        {found->second, values.at(oids.portState + index), values.at(oids.loopStatus + index)});
    rows.push_back({row.port, row.state, row.loopStatus});
  }
  return rows;
}

class LoopbackSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  LoopbackSwitchesTest() : PlugInOnSwitchesTest("Kastrin", kModel) {}
};

TEST_F(LoopbackSwitchesTest, AppliesPortsAndGlobalsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  const LoopbackModel& model = *FindLoopbackModel(kModel);
  const LoopbackOids oids = OidsOf(model);
  const auto fixture = FixtureIntegers(FixturePath());
  const Rows fixtureRows = FixtureRows(fixture, oids);
  ASSERT_EQ(fixtureRows.size(), 28u);
  ASSERT_TRUE(StartSwitches({oids.portState + ".5"}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == fixtureRows.size() &&
             run.ComboEntries(kFromPortId).size() == fixtureRows.size() &&
             !run.Text(kIntervalEditId).empty();
    }));
    EXPECT_EQ(run.ListRows(kPortList), fixtureRows) << "the first switch's ports";
    EXPECT_EQ(run.Text(kGlobalStateId), "Enabled");
    EXPECT_EQ(run.Text(kIntervalEditId), fixture.at(oids.interval));
    EXPECT_EQ(run.Text(kRecoverTimeEditId), fixture.at(oids.recoverTime));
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

  std::vector<SetRecord> sets;
  for (std::size_t row = 0; row < fixtureRows.size(); ++row) {
    const int port = static_cast<int>(row) + 1;
    std::string state = fixture.at(oids.portState + "." + std::to_string(port));
    if (port >= 9 && port <= 12)
      state = "1";
    if (port <= 2)
      state = "2";
    sets.push_back({oids.portState + "." + std::to_string(port), "INTEGER", state});
  }
  sets.push_back({oids.globalState, "INTEGER", "2"});
  sets.push_back({oids.interval, "INTEGER", "30"});
  sets.push_back({oids.mode, "INTEGER", "1"});
  sets.push_back({oids.recoverTime, "INTEGER", "0"});
  std::vector<SetRecord> saved = sets;
  saved.push_back({std::string(kSaveConfigOid), "INTEGER", std::string(model.saveValue)});
  EXPECT_EQ(first_->SetLog(), saved) << "every port in order, the globals, then the save request";
  EXPECT_EQ(second_->SetLog(), sets) << "every port and the globals, and no save request";
}

}  // namespace
}  // namespace kastrin
