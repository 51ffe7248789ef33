// The Velloc plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, gives a range of
// ports new port security settings (two of them have IP-MAC-port binding
// enabled and are refused), chooses the trap/log state and applies; the
// switches' agents (real snmpd) log what they received. The second switch
// refuses one admin state object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/port_security/security_apply.h"
#include "features/port_security/security_models.h"
#include "features/port_security/security_readers.h"
#include "features/port_security/security_values.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/fixture_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace velloc {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;
// The fixture's ports and the range the user edits.
constexpr int kPorts = 28;
constexpr int kFirstEdited = 3;
constexpr int kLastEdited = 6;

// The values of the fixture's objects below `column`, by port.
std::vector<std::string> ColumnValues(const platform::snmp::FixtureLoad& fixture,
                                      const std::string& column) {
  const auto oid = platform::snmp::ParseOid(column).value();
  std::vector<std::string> values;
  for (const auto& object : fixture.objects) {
    if (platform::snmp::IsBelow(object.oid, oid))
      values.push_back(std::to_string(object.value.number));
  }
  return values;
}

class SecuritySwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  SecuritySwitchesTest() : PlugInOnSwitchesTest("Velloc", kModel) {}
};

TEST_F(SecuritySwitchesTest, AppliesEditedPortsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  const SecurityOids oids = OidsOf(*FindSecurityModel(kModel));
  const auto fixture = platform::snmp::LoadFixtureFile(FixturePath());
  ASSERT_TRUE(fixture.error.empty()) << fixture.error;
  const std::vector<std::string> ports = ColumnValues(fixture, oids.portIndexColumn);
  const std::vector<std::string> admin = ColumnValues(fixture, oids.adminStateColumn);
  const std::vector<std::string> maxLearning = ColumnValues(fixture, oids.maxLearningColumn);
  const std::vector<std::string> lock = ColumnValues(fixture, oids.lockModeColumn);
  const std::vector<std::string> binding = ColumnValues(fixture, oids.bindingStateColumn);
  ASSERT_EQ(ports.size(), static_cast<std::size_t>(kPorts));
  ASSERT_EQ(binding.size(), ports.size());
  Rows shown;
  for (std::size_t row = 0; row < ports.size(); ++row) {
    const PortSecurityRow read =
        PortSecurityRowOf({ports[row], admin[row], maxLearning[row], lock[row]});
    shown.push_back({read.port, read.adminState, read.maxLearning, read.lockMode});
  }
  // The ports of the range whose binding is enabled.
  std::string refused;
  for (int port = kFirstEdited; port <= kLastEdited; ++port) {
    if (IsBindingEnabled(binding[static_cast<std::size_t>(port - 1)]))
      refused += std::to_string(port) + " ";
  }
  ASSERT_EQ(refused, "4 6 ") << "the fixture binds two ports of the range";
  const std::string refusedAdmin = oids.adminStateColumn + ".5";

  ASSERT_TRUE(StartSwitches({refusedAdmin}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == shown.size() &&
             run.ComboEntries(kToPortId).size() == shown.size() &&
             run.Text(kFromPortId) == ports.front() &&  // the read has ended
             run.ListRows(kBindingListId).size() == binding.size() &&
             run.Check(kTrapLogEnabledId) == BST_CHECKED;
    }));
    EXPECT_EQ(run.ListRows(kPortList), shown) << "the first switch's table";
    EXPECT_EQ(run.Text(kMaxLearningLabelId), "Max Learning Address (0-64)");

    ASSERT_TRUE(run.PickCombo(kFromPortId, std::to_string(kFirstEdited)));
    ASSERT_TRUE(run.PickCombo(kToPortId, std::to_string(kLastEdited)));
    ASSERT_TRUE(run.PickCombo(kAdminStateId, "Enabled"));
    ASSERT_TRUE(run.TypeText(kMaxLearningEditId, "12"));
    ASSERT_TRUE(run.PickCombo(kLockModeId, "Permanent"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    EXPECT_EQ(ui_.MessageTexts(),
              std::vector<std::string>{refused + " port " +
                                       std::string("canot enable port Security on the port as it "
                                                   "is IP-MAC port binding-enabled!")});
    ASSERT_TRUE(run.ClickButton(kTrapLogDisabledId));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  std::vector<testing_switches::SetRecord> written;
  for (std::size_t row = 0; row < ports.size(); ++row) {
    const int port = static_cast<int>(row) + 1;
    const bool edited = port >= kFirstEdited && port <= kLastEdited;
    const bool bound = IsBindingEnabled(binding[row]);
    const std::string index = "." + ports[row];
    // Rows outside the range go back as they were shown; a bound port of
    // the range stays disabled.
    const std::string adminValue = !edited ? AdminStateValue(shown[row][1]) : bound ? "3" : "2";
    const std::string lockValue = edited ? "2" : LockModeValue(shown[row][3]);
    written.push_back({oids.adminStateColumn + index, "INTEGER", adminValue});
    written.push_back(
        {oids.maxLearningColumn + index, "INTEGER", edited ? "12" : maxLearning[row]});
    written.push_back({oids.lockModeColumn + index, "INTEGER", lockValue});
  }
  written.push_back({oids.trapLogOid, "INTEGER", "3"});
  std::vector<testing_switches::SetRecord> saved = written;
  saved.push_back({oids.saveOid, "INTEGER", oids.saveValue});
  EXPECT_EQ(first_->SetLog(), saved) << "every port in order, the trap/log state, the save";
  EXPECT_EQ(second_->SetLog(), written) << "everything but the save";
}

}  // namespace
}  // namespace velloc
