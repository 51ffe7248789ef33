// The DHCP server screening page's rows of the table of what the person
// does while a read still waits for the switch (framework/feature_page/
// testing/waiting_buttons.h): Update while the ports are read, Add while the
// filters or the ports are read (a filter the switch holds, F3, added again
// on ports 1-2: before, the list showed it twice and Apply wrote both, the
// switch read ending with the filter's old map written back after the
// person's) and Delete while the filters are read change nothing and say
// so; the port editor waits; a duration chosen before the globals were read
// stays. Apply afterwards writes only what was read or set.
#include <string>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"
#include "framework/feature_page/testing/waiting_buttons.h"

namespace wentar::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KVN4420-10";  // writes its globals
// Ports 1-3, screening on port 1; trap/log enabled, 5 minutes; F3 on port 32.
const std::vector<int> kPortStates = PortStates(3, {1});
const Sent kPortWrites = {{RowOid(kPortStateColumn, "1"), "1"},
                          {RowOid(kPortStateColumn, "2"), "2"},
                          {RowOid(kPortStateColumn, "3"), "2"}};
const Sent kSave = {{kSaveOid, "5"}};

void AddF3(ModalDriver& run) {
  ASSERT_TRUE(run.TypeText(kServerIp, "10.0.0.7"));
  ASSERT_TRUE(run.TypeText(kMac, "AABBCCDDEEFF"));
  ASSERT_TRUE(run.TypeText(kPorts, "1-2"));
  ASSERT_TRUE(run.ClickButton(kAdd));
}

class ScreeningWaitingButtons : public WaitingButtonsTest<ScreeningPageTest> {
 protected:
  WaitingPage Page() {
    return {
        .record = Record("10.3.7.1", kModel),
        .fill =
            [this](platform::snmp::MemorySwitch& target) {
              FillSwitch(target, kModel,
                         {.portStates = kPortStates,
                          .filters = {Filter("10.0.0.7", "AABBCCDDEEFF", "00000001")}});
            },
        .held = {{HeldRead::kPorts, {platform::snmp::PduType::kGetNext, kPortIndexColumn}},
                 {HeldRead::kList, {platform::snmp::PduType::kGetNext, kServerIpColumn}},
                 {HeldRead::kGlobals, {platform::snmp::PduType::kGet, kTrapLogOid}}},
        .steps = {{{HeldRead::kPorts, WaitingStep::kUpdate},
                   [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); }},
                  {{HeldRead::kPorts, WaitingStep::kAdd}, AddF3},
                  {{HeldRead::kList, WaitingStep::kAdd}, AddF3},
                  {{HeldRead::kList, WaitingStep::kDelete},
                   [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kDelete)); }},
                  {{HeldRead::kGlobals, WaitingStep::kChooseGlobal},
                   [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kDuration30MinsId)); }}},
        .controls = {{WaitingStep::kEditor, kState}},
        .shown =
            [](const ModalDriver& run) {
              return Concat<std::string>({JoinedRows(run, kPortList), JoinedRows(run, kFilterList),
                                          JoinedRows(run, kPendingList)});
            },
        .asRead = Concat({kPortWrites, {{kTrapLogOid, "1"}, {kDurationOid, "2"}}, kSave}),
        .withChoice = Concat({kPortWrites, {{kTrapLogOid, "1"}, {kDurationOid, "3"}}, kSave}),
    };
  }
};

TEST_P(ScreeningWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(Page());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kScreening)),
                         WaitingCaseName);

}  // namespace
}  // namespace wentar::testing_page
