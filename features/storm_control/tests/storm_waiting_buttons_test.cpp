// The storm control page's rows of the table of what the person does while
// a read still waits for the switch (framework/feature_page/testing/
// waiting_buttons.h): Update while the port table is read changes nothing
// and says so, the editor waits, and a trap setting chosen before it was
// read stays; Apply afterwards writes only what was read or set.
#include <string>
#include <vector>

#include "features/storm_control/tests/storm_page_fixture.h"
#include "framework/feature_page/testing/waiting_buttons.h"

namespace ondrel::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4220";
constexpr int kPorts = 3;
constexpr int kTrapOccurred = 2;

// The ports and the trap setting as read (`trap`), then the save.
Sent Written(const std::string& trap) {
  Sent sent;
  for (int port = 1; port <= kPorts; ++port) {
    const Sent writes = UsualPortWrites(port);
    sent.insert(sent.end(), writes.begin(), writes.end());
  }
  sent.emplace_back(kTrapOid, trap);
  sent.emplace_back(kSaveOid, "5");
  return sent;
}

const WaitingPage kWaitingPage = {
    .record = Record("10.3.7.1", kModel),
    .fill =
        [](platform::snmp::MemorySwitch& target) {
          FillSwitch(target, kModel, UsualPorts(kPorts), kTrapOccurred);
        },
    .held = {{HeldRead::kPorts,
              {platform::snmp::PduType::kGetNext, std::string(kStormTableEntryText) + ".1"}},
             {HeldRead::kGlobals, {platform::snmp::PduType::kGet, kTrapOid}}},
    .steps = {{{HeldRead::kPorts, WaitingStep::kUpdate},
               [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); }},
              {{HeldRead::kGlobals, WaitingStep::kChooseGlobal},
               [](ModalDriver& run) { ASSERT_TRUE(run.PickCombo(kTrap, "Both")); }}},
    .controls = {{WaitingStep::kEditor, kType}},
    .shown = [](const ModalDriver& run) { return JoinedRows(run, kPortList); },
    .asRead = Written("2"),
    .withChoice = Written("4"),
};

class StormWaitingButtons : public WaitingButtonsTest<StormPageTest> {};

TEST_P(StormWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(kWaitingPage);
}

INSTANTIATE_TEST_SUITE_P(Cases, StormWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kStorm)), WaitingCaseName);

}  // namespace
}  // namespace ondrel::testing_page
