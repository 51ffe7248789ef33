// The Ondrel plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, gives a range of
// ports new storm control settings, changes the trap setting and applies;
// the switches' agents (real snmpd) log what they received. The second
// switch refuses one port's interval.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "features/storm_control/storm_apply.h"
#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_readers.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/fixture_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace ondrel {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

// Threshold in column .10, saved with "3".
constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;
// The columns Apply writes, in its order.
constexpr StormColumn kWritten[] = {
    StormColumn::kBroadcast, StormColumn::kMulticast,          StormColumn::kUnknownUnicast,
    StormColumn::kAction,    StormColumn::kThresholdAlternate, StormColumn::kCountDown,
    StormColumn::kInterval};

// The fixture's storm control table: column OID -> port -> value.
using Table = std::map<std::string, std::map<int, std::string>>;

Table FixtureTable(const std::string& fixturePath) {
  const auto fixture = platform::snmp::LoadFixtureFile(fixturePath);
  EXPECT_TRUE(fixture.error.empty()) << fixture.error;
  const auto entry = platform::snmp::ParseOid(kStormTableEntry).value();
  Table table;
  for (const auto& object : fixture.objects) {
    if (!platform::snmp::IsBelow(object.oid, entry))
      continue;
    auto column = object.oid;
    const int port = static_cast<int>(column.back());
    column.pop_back();
    table[platform::snmp::FormatOid(column)][port] = std::to_string(object.value.number);
  }
  return table;
}

// The port list the page should show: the fixture's values in the reader's
// column order, as the reader shows them.
Rows FixtureRows(const Table& table, const StormModel& model) {
  const std::vector<std::string> columns = StormReadColumns(model);
  Rows rows;
  for (const auto& [port, portText] : table.at(columns.front())) {
    framework::WalkRow values;
    for (const std::string& column : columns)
      values.push_back(table.at(column).at(port));
    const StormRow row = StormRowOf(values);
    rows.push_back({row.port, row.type, row.action, row.threshold, row.countDown, row.interval,
                    row.shutdownForever});
  }
  return rows;
}

class StormSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  StormSwitchesTest() : PlugInOnSwitchesTest("Ondrel", kModel) {}
};

TEST_F(StormSwitchesTest, AppliesEveryPortAndTheTrapSettingAndSavesOnlyTheSwitchThatTookThemAll) {
  const StormModel& model = *FindStormModel(kModel);
  const Table table = FixtureTable(FixturePath());
  const Rows fixtureRows = FixtureRows(table, model);
  ASSERT_EQ(fixtureRows.size(), 28u);
  const std::string refused = StormColumnOid(StormColumn::kInterval) + ".5";

  ASSERT_TRUE(StartSwitches({refused}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    // The storm reader selects the first port when its walk is done.
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == fixtureRows.size() &&
             run.ComboEntries(kFromPortId).size() == fixtureRows.size() &&
             run.Text(kFromPortId) == "1" && run.Text(kTrapComboId) == "StormCleared";
    }));
    EXPECT_EQ(run.ListRows(kPortList), fixtureRows) << "the first switch's table";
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

  // Per port, in order, the seven columns: the edited ports 3-6 with the
  // entered settings, the others with what the switch held.
  const std::vector<std::string> edited = {"2", "2", "1", "1", "2048", "15", "10"};
  std::vector<testing_switches::SetRecord> sets;
  for (int port = 1; port <= 28; ++port) {
    for (std::size_t i = 0; i < std::size(kWritten); ++i) {
      const std::string column = StormColumnOid(kWritten[i]);
      const bool isEdited = port >= 3 && port <= 6;
      sets.push_back({column + "." + std::to_string(port), "INTEGER",
                      isEdited ? edited[i] : table.at(column).at(port)});
    }
  }
  sets.push_back({std::string(kTrapSettingOid), "INTEGER", "4"});
  std::vector<testing_switches::SetRecord> saved = sets;
  saved.push_back({std::string(model.saveOid), "INTEGER", "3"});
  EXPECT_EQ(first_->SetLog(), saved) << "every port in order, the trap setting, then the save";
  EXPECT_EQ(second_->SetLog(), sets) << "every port and the trap setting, and no save request";
}

}  // namespace
}  // namespace ondrel
