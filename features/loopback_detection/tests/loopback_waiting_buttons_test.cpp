// The loopback detection page's rows of the table of what the person does
// while a read still waits for the switch (framework/feature_page/testing/
// waiting_buttons.h): Update while the ports are read changes nothing and
// says so, the port editor waits, and an interval typed before the globals
// were read stays. Apply afterwards writes only what was read or set.
#include <string>
#include <vector>

#include "features/loopback_detection/tests/loopback_page_fixture.h"
#include "framework/feature_page/model_table.h"
#include "framework/feature_page/testing/waiting_buttons.h"

namespace kastrin::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KVN4420-10";
const LoopbackOids kOids = OidsOf(*framework::FindModelRow(LoopbackModels(), kModel));

const WaitingPage kWaitingPage = {
    .record = Record("10.3.7.1", kModel),
    .fill = [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, PortTable(3)); },
    .held = {{HeldRead::kPorts, {platform::snmp::PduType::kGetNext, kOids.portIndex}},
             {HeldRead::kGlobals, {platform::snmp::PduType::kGet, kOids.globalState}}},
    .steps = {{{HeldRead::kPorts, WaitingStep::kUpdate},
               [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); }},
              {{HeldRead::kGlobals, WaitingStep::kChooseGlobal},
               [](ModalDriver& run) { ASSERT_TRUE(run.TypeText(kIntervalEditId, "7")); }}},
    .controls = {{WaitingStep::kEditor, kPortStateId}},
    .shown = [](const ModalDriver& run) { return JoinedRows(run, kPortList); },
    .asRead = LoopbackPageTest::Writes(kModel, PortTable(3), {}),
    .withChoice = LoopbackPageTest::Writes(kModel, PortTable(3), {.interval = 7}),
};

class LoopbackWaitingButtons : public WaitingButtonsTest<LoopbackPageTest> {};

TEST_P(LoopbackWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(kWaitingPage);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopbackWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kLoopback)),
                         WaitingCaseName);

}  // namespace
}  // namespace kastrin::testing_page
