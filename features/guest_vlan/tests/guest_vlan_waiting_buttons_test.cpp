// The guest VLAN page's row of the table of what the person does while a
// read still waits for the switch (framework/feature_page/testing/
// waiting_buttons.h): Update before the guest VLAN is read changes nothing
// and says so (ports typed meanwhile stay in the entry); Apply afterwards
// writes the guest VLAN as read.
#include <string>
#include <vector>

#include "features/guest_vlan/tests/guest_vlan_page_fixture.h"
#include "framework/feature_page/testing/waiting_buttons.h"

namespace solvane::testing_page {
namespace {

using namespace framework::testing_page;

const WaitingPage kWaitingPage = {
    .record = Record("10.4.7.1", "KRT4310"),
    .fill = [](platform::snmp::MemorySwitch& target) { FillSwitch(target); },
    .held = {{HeldRead::kGuestVlanScalars, {platform::snmp::PduType::kGet, kNameOid}}},
    .steps = {{{HeldRead::kGuestVlanScalars, WaitingStep::kUpdate},
               [](ModalDriver& run) {
                 ASSERT_TRUE(run.TypeText(kEdit, "4"));
                 ASSERT_TRUE(run.ClickButton(kUpdate));
                 EXPECT_EQ(run.Text(kEdit), "4");
               }}},
    // The current guest VLAN's fields.
    .shown =
        [](const ModalDriver& run) {
          return std::vector<std::string>{run.Text(kName), run.Text(kPorts)};
        },
    .asRead = {{kStateOid, "2"},
               {kNameOid, Hex("guests")},
               {kPortsOid, "E8000010"},
               {kSaveOid, "5"}},
};

class GuestVlanWaitingButtons : public WaitingButtonsTest<GuestVlanPageTest> {};

TEST_P(GuestVlanWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(kWaitingPage);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuestVlanWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kGuestVlan)),
                         WaitingCaseName);

}  // namespace
}  // namespace solvane::testing_page
