// The port security page's rows of the table of what the person does while
// a read still waits for the switch (framework/feature_page/testing/
// waiting_buttons.h): Update while the ports are read, and while the binding
// states are read (ports 1-4 enabled, port 2's binding enabled: before,
// Update turned no bound port off, and Apply enabled port security on
// port 2 beside its binding), changes nothing and says so; the editor
// waits; a trap/log state chosen before it was read stays. Apply
// afterwards writes only what was read or set.
#include <string>
#include <vector>

#include "features/port_security/tests/security_page_fixture.h"
#include "framework/feature_page/model_table.h"
#include "framework/feature_page/testing/waiting_buttons.h"

namespace velloc::testing_page {
namespace {

using namespace framework::testing_page;
using Sent = std::vector<ReceivedBinding>;

constexpr const char* kModel = "KVN4420-10";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";
const SecurityOids kOids = OidsOf(*framework::FindModelRow(SecurityModels(), kModel));
// Ports 1-4 disabled, learning 1, DeleteOnReset; binding enabled on port 2;
// trap/log disabled.
const SwitchTables kTables = {.ports = Ports(4), .bindings = {{1, 3}, {2, 2}, {3, 3}, {4, 3}}};

// Every port as read, the trap/log state `trapLog`, the save.
Sent Written(const std::string& trapLog) {
  Sent sent;
  for (const SecurityTableRow& row : kTables.ports) {
    const std::string index = "." + std::to_string(row.port);
    sent.emplace_back(kOids.adminStateColumn + index, std::to_string(row.adminState));
    sent.emplace_back(kOids.maxLearningColumn + index, std::to_string(row.maxLearning));
    sent.emplace_back(kOids.lockModeColumn + index, std::to_string(row.lockMode));
  }
  sent.emplace_back(kOids.trapLogOid, trapLog);
  sent.emplace_back(kSaveOid, "5");
  return sent;
}

const WaitingPage kWaitingPage = {
    .record = Record("10.3.7.1", kModel),
    .fill = [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, kTables); },
    .held = {{HeldRead::kPorts, {platform::snmp::PduType::kGetNext, kOids.portIndexColumn}},
             {HeldRead::kBindings, {platform::snmp::PduType::kGetNext, kOids.bindingPortColumn}},
             {HeldRead::kGlobals, {platform::snmp::PduType::kGet, kOids.trapLogOid}}},
    .steps = {{{HeldRead::kPorts, WaitingStep::kUpdate},
               [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); }},
              {{HeldRead::kBindings, WaitingStep::kUpdate},
               [](ModalDriver& run) {
                 ASSERT_TRUE(run.PickCombo(kFrom, "1"));
                 ASSERT_TRUE(run.PickCombo(kTo, "4"));
                 ASSERT_TRUE(run.PickCombo(kAdmin, "Enabled"));
                 ASSERT_TRUE(run.ClickButton(kUpdate));
               }},
              {{HeldRead::kGlobals, WaitingStep::kChooseGlobal},
               [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kEnabled)); }}},
    .controls = {{WaitingStep::kEditor, kAdmin}},
    .shown = [](const ModalDriver& run) { return JoinedRows(run, kPortList); },
    .asRead = Written("3"),
    .withChoice = Written("2"),
};

class SecurityWaitingButtons : public WaitingButtonsTest<SecurityPageTest> {};

TEST_P(SecurityWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(kWaitingPage);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecurityWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kPortSecurity)),
                         WaitingCaseName);

}  // namespace
}  // namespace velloc::testing_page
