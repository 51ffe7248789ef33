// The Solvane plug-in end to end: the console runs its command, the user
// picks two simulated switches of one model on the device page, chooses a
// VLAN name and member ports for the guest VLAN (or leaves it as read) and
// applies; the switches' agents (real snmpd) log what they received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/guest_vlan/guest_vlan_apply.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/switch_access/switch_io.h"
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

// The second switch refuses the guest VLAN state object.
TEST_F(GuestVlanSwitchesTest, AppliesTheGuestVlanToEverySwitchAndSavesOnlyTheOneThatTookIt) {
  ASSERT_TRUE(StartSwitches({kStateOid}));

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.Text(kGuestNameId) == "guests" && run.Text(kVlanNameComboId) == "guests";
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

// A KRT4220, whose bitmap the page makes in 4 bytes, holding its guest VLAN
// on ports 1-3, 5, 28 and 33 in 8: the page shows port 33, and an Apply with
// no change gives both switches the bitmap as it came, so that port 33
// stays a member of the switch it was read from.
class GuestVlanWideBitmapTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  GuestVlanWideBitmapTest() : PlugInOnSwitchesTest("Solvane", "KRT4220") {}
};

TEST_F(GuestVlanWideBitmapTest, APort33MemberSurvivesAnApplyWithNoChange) {
  ASSERT_TRUE(StartSwitches({}));
  const std::string bitmap = "E800001080000000";

  ui_.ExpectModal([&](ModalDriver& run) {
    if (!OpenFeaturePage(run))
      return;
    ASSERT_TRUE(WaitUntilPageRead(run));
    EXPECT_EQ(run.Text(kGuestNameId), "guests");
    EXPECT_EQ(run.Text(kGuestPortsId), "1-3,5,28,33");
    ASSERT_TRUE(run.ClickButton(framework::kApplyButtonId));
    EXPECT_EQ(run.ListRows(kStatusListId),
              (std::vector<std::vector<std::string>>{{kFirstIp, "KRT4220", "Succeed"},
                                                     {kSecondIp, "KRT4220", "Succeed"}}));
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  const std::vector<SetRecord> written = {
      {kStateOid, "INTEGER", "2"},
      {kNameOid, "OCTET STRING", "677565737473"},  // "guests"
      {kPortsOid, "OCTET STRING", bitmap},
      {"1.3.6.1.4.1.171.12.1.2.6.0", "INTEGER", "5"},
  };
  EXPECT_EQ(first_->SetLog(), written);
  EXPECT_EQ(second_->SetLog(), written);

  // Read again: each switch holds the 8 bytes.
  const std::vector<std::string> oids = {kPortsOid};
  const platform::snmp::ValueKind kinds[] = {platform::snmp::ValueKind::kOctetString};
  for (const auto* agent : {&*first_, &*second_}) {
    const auto read = framework::ReadScalars(agent->address(), "public", oids, kinds);
    ASSERT_TRUE(read.has_value()) << agent->address();
    EXPECT_EQ(framework::BytesToHex(read->at(0)), bitmap) << agent->address();
  }
}

}  // namespace
}  // namespace solvane
