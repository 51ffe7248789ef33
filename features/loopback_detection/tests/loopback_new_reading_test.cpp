// A new reading keeps nothing of the one before: the person clicks row 3 of
// the first switch (detection enabled), then clicks the other switch in the
// status list, the same one again, or goes Back and Next. The port state is
// put back on its first entry (Disabled), so Update with no edit leaves
// port 1, disabled on both switches, as read, and Apply writes the switch
// shown as it was read. Before, a click in the status list left row 3's
// state in the combo while From and To stood on port 1, and Update then
// Apply enabled detection on port 1 of both switches, "Succeed". Checked by
// each switch's SET log and by reading both again.
#include <string>
#include <vector>

#include "features/loopback_detection/tests/loopback_page_fixture.h"

namespace kastrin::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4220";

// Detection on port 3 only; the usual globals.
const std::vector<PortRow> kFirstPorts = {
    {1, kDisabled, kNormal}, {2, kDisabled, kNormal}, {3, kEnabled, kNormal}};
// Detection on port 2 only; detection off, interval 20, VLAN based,
// recover time 120.
const std::vector<PortRow> kSecondPorts = {
    {1, kDisabled, kNormal}, {2, kEnabled, kNormal}, {3, kDisabled, kNormal}};
const GlobalRow kSecondGlobals = {.state = 2, .interval = 20, .recoverTime = 120, .mode = 1};

const EditedPage kEdited = {
    .record = Record("10.3.0.1", kModel),
    .fill = [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, kFirstPorts); },
    .fillOther =
        [](platform::snmp::MemorySwitch& target) {
          FillSwitch(target, kModel, kSecondPorts, kSecondGlobals);
        },
    .edit = [](ModalDriver& run) { ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1)); },
    .afterRead = [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); },
    .editors =
        [](const ModalDriver& run) { return std::vector<std::string>{run.Text(kPortStateId)}; },
    .untouched = {"Disabled"},
};

const Sent kFirstAsRead = LoopbackPageTest::Writes(kModel, kFirstPorts, {});
const Sent kSecondAsRead = LoopbackPageTest::Writes(kModel, kSecondPorts, kSecondGlobals);

const NewReadingRow kNewReadings[] = {
    {NewReading::kOtherSwitchClicked, {}, kSecondAsRead, kSecondAsRead},
    {NewReading::kSameSwitchClicked, {}, kFirstAsRead, kFirstAsRead},
    {NewReading::kBackAndNext, {}, kFirstAsRead, kFirstAsRead},
};

FEATURE_PAGE_NEW_READING_CASES(LoopbackNewReading, LoopbackPageTest, kEdited, kNewReadings);

}  // namespace
}  // namespace kastrin::testing_page
