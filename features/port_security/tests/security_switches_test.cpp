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
#include "platform/com/guid.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace velloc {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;
using testing_switches::SetRecord;

// The fixture's KRT4210 switches: 28 ports, disabled, maximum learning 1,
// DeleteOnReset, except port 2 (enabled, Permanent), 3 (10, DeleteOnTimeout),
// 4 (0), 5 (enabled, 16), 6 (a lock mode shown as "other") and 7 (an admin
// state shown as "other"); trap/log enabled; binding enabled on ports 4 and 6.
constexpr const char* kModel = "KRT4210";
constexpr int kPortList = framework::kPortListId;
constexpr int kPorts = 28;
constexpr const char* kTable = "1.3.6.1.4.1.171.11.64.1.2.14.1.1";

Rows ShownRows() {
  Rows rows;
  for (int port = 1; port <= kPorts; ++port) {
    const std::string p = std::to_string(port);
    switch (port) {
      case 2:
        rows.push_back({p, "Enabled", "1", "Permanent"});
        break;
      case 3:
        rows.push_back({p, "Disabled", "10", "DeleteOnTimeout"});
        break;
      case 4:
        rows.push_back({p, "Disabled", "0", "DeleteOnReset"});
        break;
      case 5:
        rows.push_back({p, "Enabled", "16", "DeleteOnReset"});
        break;
      case 6:
        rows.push_back({p, "Disabled", "1", "other"});
        break;
      case 7:
        rows.push_back({p, "other", "1", "DeleteOnReset"});
        break;
      default:
        rows.push_back({p, "Disabled", "1", "DeleteOnReset"});
        break;
    }
  }
  return rows;
}

// Admin state, maximum learning and lock mode Apply writes for a port: ports
// 3-6 as edited (enabled, 12, Permanent), but the bound ports 4 and 6 stay
// disabled; the others as shown, but for port 7's admin state, which the
// page cannot name and so does not write (empty here).
std::vector<std::string> WrittenValues(int port) {
  switch (port) {
    case 3:
    case 5:
      return {"2", "12", "2"};
    case 4:
    case 6:
      return {"3", "12", "2"};
    case 2:
      return {"2", "1", "2"};
    case 7:
      return {"", "1", "4"};
    default:
      return {"3", "1", "4"};
  }
}

class SecuritySwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  SecuritySwitchesTest() : PlugInOnSwitchesTest("Velloc", kModel) {}
};

TEST_F(SecuritySwitchesTest, AppliesEditedPortsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  ASSERT_TRUE(StartSwitches({std::string(kTable) + ".4.5"}));  // port 5's admin state

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == kPorts &&
             run.ComboEntries(kToPortId).size() == kPorts &&
             run.Text(kFromPortId) == "1" &&  // the read has ended
             run.ListRows(kBindingListId).size() == kPorts &&
             run.Check(kTrapLogEnabledId) == BST_CHECKED;
    }));
    EXPECT_EQ(run.ListRows(kPortList), ShownRows()) << "the first switch's table";
    EXPECT_EQ(run.Text(kMaxLearningLabelId), "Max Learning Address (0-64)");

    ASSERT_TRUE(run.PickCombo(kFromPortId, "3"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.PickCombo(kAdminStateId, "Enabled"));
    ASSERT_TRUE(run.TypeText(kMaxLearningEditId, "12"));
    ASSERT_TRUE(run.PickCombo(kLockModeId, "Permanent"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    EXPECT_EQ(ui_.MessageTexts(),
              std::vector<std::string>{"4 6  port canot enable port Security on the port as it "
                                       "is IP-MAC port binding-enabled!"});
    ASSERT_TRUE(run.ClickButton(kTrapLogDisabledId));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);

  std::vector<SetRecord> written;
  for (int port = 1; port <= kPorts; ++port) {
    const std::vector<std::string> values = WrittenValues(port);
    const std::string index = "." + std::to_string(port);
    if (!values[0].empty())
      written.push_back({std::string(kTable) + ".4" + index, "INTEGER", values[0]});
    written.push_back({std::string(kTable) + ".2" + index, "INTEGER", values[1]});
    written.push_back({std::string(kTable) + ".3" + index, "INTEGER", values[2]});
  }
  written.push_back({"1.3.6.1.4.1.171.11.64.1.2.14.2.0", "INTEGER", "3"});  // trap/log disabled
  std::vector<SetRecord> saved = written;
  saved.push_back({"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "3"});
  EXPECT_EQ(first_->SetLog(), saved) << "every port in order, the trap/log state, the save";
  EXPECT_EQ(second_->SetLog(), written) << "everything but the save";
}

}  // namespace
}  // namespace velloc
