// The Solvane plug-in end to end: the console runs its command, the user
// picks two simulated switches of one model on the device page, chooses a
// VLAN name and member ports for the guest VLAN and applies; the switches'
// agents (real snmpd) log what they received. The second switch refuses the
// guest VLAN state object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/guest_vlan/guest_vlan_apply.h"
#include "platform/com/guid.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace solvane {
namespace {

using platform::ui::ModalDriver;
using testing_switches::SetRecord;

// The wide model: the 96-byte bitmap. Its fixture
// holds the guest VLAN "guests" on ports 1-3, 5 and 50 and the VLANs
// "default", "staff" and "guests".
constexpr const char* kModel = "KVN4620";
constexpr const char* kNameOid = "1.3.6.1.4.1.171.12.30.1.1.0";
constexpr const char* kPortsOid = "1.3.6.1.4.1.171.12.30.1.2.0";
constexpr const char* kStateOid = "1.3.6.1.4.1.171.12.30.1.3.0";

class GuestVlanSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  GuestVlanSwitchesTest() : PlugInOnSwitchesTest("Solvane", kModel) {}
};

TEST_F(GuestVlanSwitchesTest, AppliesTheGuestVlanToEverySwitchAndSavesOnlyTheOneThatTookIt) {
  ASSERT_TRUE(StartSwitches({kStateOid}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.Text(kGuestNameId) == "guests" && run.Text(kVlanNameComboId) == "default";
    }));
    EXPECT_EQ(run.Text(kGuestPortsId), "1-3,5,50") << "the first switch's guest VLAN";
    EXPECT_EQ(run.ComboEntries(kVlanNameComboId),
              (std::vector<std::string>{"default", "guests", "staff"}));

    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
    ASSERT_TRUE(run.TypeText(kPortEditId, "1-4,50"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ApplyAndFinish(run, kStatusListId);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  // Ports 1-4 and 50 in 96 bytes: the first 16 carry ports 1-128.
  const std::string bitmap = "F0" + std::string(10, '0') + "40" + std::string(178, '0');
  const std::vector<SetRecord> written = {
      {kStateOid, "INTEGER", "2"},
      {kNameOid, "OCTET STRING", "7374616666"},  // "staff"
      {kPortsOid, "OCTET STRING", bitmap},
  };
  std::vector<SetRecord> saved = written;
  saved.push_back({"1.3.6.1.4.1.171.12.1.2.18.4.0", "INTEGER", "4"});
  EXPECT_EQ(first_->SetLog(), saved) << "state, guest VLAN, then the save request";
  EXPECT_EQ(second_->SetLog(), written) << "both SETs, and no save request";
}

}  // namespace
}  // namespace solvane
