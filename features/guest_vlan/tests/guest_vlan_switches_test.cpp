// The Solvane plug-in end to end: the console runs its command, the user
// picks two simulated switches of one model on the device page, chooses a
// VLAN name and member ports for the guest VLAN and applies; the switches'
// agents (real snmpd) log what they received. The second switch refuses the
// guest VLAN state object.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/guest_vlan/guest_vlan_apply.h"
#include "features/guest_vlan/guest_vlan_models.h"
#include "features/guest_vlan/guest_vlan_readers.h"
#include "framework/conversions/hex_bytes.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/fixture_file.h"
#include "platform/snmp/transport.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted/scripted_front_end.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace solvane {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

// The wide model: the 32-byte reader and the 96-byte bitmap.
constexpr const char* kModel = "KVN4620";

// The value of `oid` in the fixture file.
std::string FixtureValue(const std::string& fixturePath, const std::string& oid) {
  const auto fixture = platform::snmp::LoadFixtureFile(fixturePath);
  EXPECT_TRUE(fixture.error.empty()) << fixture.error;
  const auto wanted = platform::snmp::ParseOid(oid);
  for (const auto& object : fixture.objects) {
    if (object.oid == wanted)
      return object.value.bytes;
  }
  ADD_FAILURE() << oid << " is not in " << fixturePath;
  return {};
}

class GuestVlanSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  GuestVlanSwitchesTest() : PlugInOnSwitchesTest("Solvane", kModel) {}
};

TEST_F(GuestVlanSwitchesTest, AppliesTheGuestVlanToEverySwitchAndSavesOnlyTheOneThatTookIt) {
  const GuestVlanModel& model = *FindGuestVlanModel(kModel);
  const std::string nameOid = ScalarInstance(model.nameOid);
  const std::string portsOid = ScalarInstance(model.portsOid);
  const std::string stateOid = ScalarInstance(model.stateOid);
  const GuestVlanReading held =
      GuestVlanOf32({FixtureValue(FixturePath(), nameOid), FixtureValue(FixturePath(), portsOid)});
  ASSERT_FALSE(held.name.empty());
  ASSERT_FALSE(held.ports.empty());

  ASSERT_TRUE(StartSwitches({stateOid}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.Text(kGuestNameId) == held.name && run.Text(kVlanNameComboId) == "default";
    }));
    EXPECT_EQ(run.Text(kGuestPortsId), held.ports) << "the first switch's guest VLAN";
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
  const std::vector<testing_switches::SetRecord> written = {
      {stateOid, "INTEGER", "2"},
      {nameOid, "OCTET STRING", framework::BytesToHex("staff")},
      {portsOid, "OCTET STRING", bitmap},
  };
  std::vector<testing_switches::SetRecord> saved = written;
  saved.push_back({std::string(model.saveOid), "INTEGER", std::string(model.saveValue)});
  EXPECT_EQ(first_->SetLog(), saved) << "state, guest VLAN, then the save request";
  EXPECT_EQ(second_->SetLog(), written) << "both SETs, and no save request";
}

}  // namespace
}  // namespace solvane
