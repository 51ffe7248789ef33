// The MAC-based access control page's rows of the table of what the person
// does while a read still waits for the switch (framework/feature_page/
// testing/waiting_buttons.h): Update while the ports are read, and the MAC
// entry's Update of a new address while the database or the VLAN names are
// read, change nothing and say so; the port editor waits; an admin state
// chosen before the globals were read stays. Apply afterwards writes only
// what was read or set.
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"
#include "framework/feature_page/testing/waiting_buttons.h"
#include "framework/feature_page/vlan_names.h"

namespace macauth::testing_page {
namespace {

using namespace framework::testing_page;

// Port 1 enabled, admin state enabled, the local method, one entry.
const MacSwitch kHeld = LocalDatabase({{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"}});
constexpr const char* kPortIndexColumn = "1.3.6.1.4.1.171.12.35.3.1.1.1";

void AddNewEntry(ModalDriver& run) {
  ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000BB"));
  ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
}

// Port 1, the admin state (`admin`) and the method as read, then the save:
// no entry of the database.
Sent Written(const std::string& admin) {
  return {
      {RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, admin}, {kMethodOid, "1"}, {kSaveOid, "5"}};
}

class MacWaitingButtons : public WaitingButtonsTest<MacPageTest> {
 protected:
  WaitingPage Page() {
    return {
        .record = Record("10.5.7.1", "KRT4310"),
        .fill = [this](platform::snmp::MemorySwitch& target) { FillSwitch(target, kHeld); },
        .held = {{HeldRead::kPorts, {platform::snmp::PduType::kGetNext, kPortIndexColumn}},
                 {HeldRead::kList, {platform::snmp::PduType::kGetNext, kMacColumn}},
                 {HeldRead::kVlanNames,
                  {platform::snmp::PduType::kGetNext, framework::kVlanStaticNameColumn}},
                 {HeldRead::kGlobals, {platform::snmp::PduType::kGet, kAdminOid}}},
        .steps = {{{HeldRead::kPorts, WaitingStep::kUpdate},
                   [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); }},
                  {{HeldRead::kList, WaitingStep::kAdd}, AddNewEntry},
                  {{HeldRead::kVlanNames, WaitingStep::kAdd}, AddNewEntry},
                  {{HeldRead::kGlobals, WaitingStep::kChooseGlobal},
                   [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kAdminDisabledRadioId)); }}},
        .controls = {{WaitingStep::kEditor, kPortStateComboId}},
        .shown =
            [](const ModalDriver& run) {
              return Concat<std::string>({JoinedRows(run, kPortList), JoinedRows(run, kMacListId)});
            },
        // Admin state enabled is sent as "2", disabled as "1".
        .asRead = Written("2"),
        .withChoice = Written("1"),
    };
  }
};

TEST_P(MacWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(Page());
}

INSTANTIATE_TEST_SUITE_P(Cases, MacWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kMac)), WaitingCaseName);

}  // namespace
}  // namespace macauth::testing_page
