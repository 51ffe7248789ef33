// The traffic segmentation page's rows of the table of what the person does
// while a read still waits for the switch (framework/feature_page/testing/
// waiting_buttons.h): Update and ALL while the table is read change nothing
// and say so, and the entry waits; Apply afterwards writes only what was
// read.
#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/traffic_page_fixture.h"
#include "framework/feature_page/testing/waiting_buttons.h"

namespace mervel::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4310";
constexpr std::size_t kWidth = 4;

// Port 1 forwards to 2-3, ports 2 and 3 to 1-3.
std::vector<TableRow> Table() {
  return {{1, PortMap({2, 3}, kWidth)},
          {2, PortMap({1, 2, 3}, kWidth)},
          {3, PortMap({1, 2, 3}, kWidth)}};
}

const WaitingPage kWaitingPage = {
    .record = Record("10.3.7.1", kModel),
    .fill = [](platform::snmp::MemorySwitch& target) { FillTable(target, kModel, Table()); },
    // The page's one reader walks the table.
    .held = {{HeldRead::kPorts, {platform::snmp::PduType::kGetNext, ""}}},
    .steps = {{{HeldRead::kPorts, WaitingStep::kUpdate},
               [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); }},
              {{HeldRead::kPorts, WaitingStep::kAll},
               [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kAll)); }}},
    .controls = {{WaitingStep::kEditor, kEdit}},
    .shown =
        [](const ModalDriver& run) {
          return Concat<std::string>(
              {JoinedRows(run, kPortList), {run.Text(kEdit)}, {run.Text(kAll)}});
        },
    .asRead = Writes(kModel, Table()),
};

class TrafficWaitingButtons : public WaitingButtonsTest<TrafficPageTest> {};

TEST_P(TrafficWaitingButtons, WaitForTheReadingTheyActOn) {
  RunWaitingCase(kWaitingPage);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficWaitingButtons,
                         ::testing::ValuesIn(WaitingCasesOf(FeaturePage::kTraffic)),
                         WaitingCaseName);

}  // namespace
}  // namespace mervel::testing_page
