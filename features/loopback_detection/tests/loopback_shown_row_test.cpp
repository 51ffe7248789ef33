// Once a reading has ended, From and To stand on port 1 and the port state
// combo shows port 1's own state (Enabled), as a click on that row does.
// Update with no edit then leaves port 1 as read on every chosen switch; a
// range chosen afterwards (ports 2-3) takes port 1's state, as the person
// asked. Before, the combo stood on its first entry (Disabled) beside
// "From 1 To 1", and Update disabled detection on port 1 (or enabled it on
// neither of ports 2-3) of both switches, "Succeed". Checked by each
// switch's SET log and by reading both again.
#include <vector>

#include "features/loopback_detection/tests/loopback_page_fixture.h"

namespace kastrin::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4220";

// Detection on port 1 only; another switch has it on port 3 only.
const std::vector<PortRow> kPorts = {
    {1, kEnabled, kNormal}, {2, kDisabled, kNormal}, {3, kDisabled, kNormal}};
const std::vector<PortRow> kOtherPorts = {
    {1, kDisabled, kNormal}, {2, kDisabled, kNormal}, {3, kEnabled, kNormal}};

const ShownRowPage kShown = {
    .record = Record("10.3.1.1", kModel),
    .fill = [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, kPorts); },
    .fillOther =
        [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, kOtherPorts); },
    .editors =
        [](const ModalDriver& run) { return std::vector<std::string>{run.Text(kPortStateId)}; },
    .firstRow = {"Enabled"},
};

const ShownRowRow kShownRows[] = {
    {UntouchedEditorStep::kUpdate, LoopbackPageTest::Writes(kModel, kPorts, {})},
    {UntouchedEditorStep::kUpdateLaterRange,
     LoopbackPageTest::Writes(
         kModel, {{1, kEnabled, kNormal}, {2, kEnabled, kNormal}, {3, kEnabled, kNormal}}, {})},
};

FEATURE_PAGE_SHOWN_ROW_CASES(LoopbackShownRow, LoopbackPageTest, kShown, kShownRows);

}  // namespace
}  // namespace kastrin::testing_page
