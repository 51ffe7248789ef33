// A new reading keeps nothing of the one before: the person clicks row 3 of
// the first switch (Disabled, 10, DeleteOnTimeout), then clicks the other
// switch in the status list, the same one again, or goes Back and Next.
// Once the new reading has ended, the editor shows port 1 of the switch
// shown, where From and To stand, as a click on that row does; so Update
// with no edit leaves port 1 as read, and Apply writes the switch shown as
// it was read. Before, the new reading put From and To on port 1 while the
// editor kept row 3, and Update then Apply wrote it to port 1 of both
// switches, "Succeed"; later a reading put the editor back (first entries,
// the maximum learning emptied), and Update was refused. Checked by each
// switch's SET log and by reading both again.
#include <string>
#include <vector>

#include "features/port_security/tests/security_page_fixture.h"

namespace velloc::testing_page {
namespace {

using namespace framework::testing_page;
using Sent = std::vector<ReceivedBinding>;

constexpr const char* kModel = "KRT4220";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";
const SecurityOids kOids = OidsOf(*framework::FindModelRow(SecurityModels(), kModel));

// Port 3 disabled, learning 10 addresses, DeleteOnTimeout; trap/log enabled.
const SwitchTables kFirst = {.ports = {{.port = 1}, {.port = 2}, {3, 3, 10, 3}},
                             .bindings = {{1, 3}},
                             .trapLog = kTrapLogEnabledValue};
// Port 1 enabled, 5, Permanent; port 2 enabled, 7, DeleteOnTimeout;
// trap/log disabled.
const SwitchTables kSecond = {.ports = {{1, 2, 5, 2}, {2, 2, 7, 3}, {.port = 3}},
                              .bindings = {{1, 3}, {2, 3}},
                              .trapLog = kTrapLogDisabledValue};

// What Apply writes of `tables` as read: each port's admin state, maximum
// learning and lock mode, the trap/log state, the save.
Sent WrittenAsRead(const SwitchTables& tables) {
  Sent sent;
  for (const SecurityTableRow& row : tables.ports) {
    const std::string index = "." + std::to_string(row.port);
    sent.emplace_back(kOids.adminStateColumn + index, std::to_string(row.adminState));
    sent.emplace_back(kOids.maxLearningColumn + index, std::to_string(row.maxLearning));
    sent.emplace_back(kOids.lockModeColumn + index, std::to_string(row.lockMode));
  }
  sent.emplace_back(kOids.trapLogOid, std::to_string(*tables.trapLog));
  sent.emplace_back(kSaveOid, "5");
  return sent;
}

const EditedPage kEdited = {
    .record = Record("10.3.0.1", kModel),
    .fill = [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, kFirst); },
    .fillOther = [](platform::snmp::MemorySwitch& target) { FillSwitch(target, kModel, kSecond); },
    .edit = [](ModalDriver& run) { ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1)); },
    .afterRead = [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); },
    .editors =
        [](const ModalDriver& run) {
          return std::vector<std::string>{run.Text(kAdmin), run.Text(kEdit), run.Text(kLock)};
        },
    .untouched = {"Disabled", "1", "DeleteOnReset"},
    .untouchedOther = {"Enabled", "5", "Permanent"},
};

const NewReadingRow kNewReadings[] = {
    {NewReading::kOtherSwitchClicked, {}, WrittenAsRead(kSecond), WrittenAsRead(kSecond)},
    {NewReading::kSameSwitchClicked, {}, WrittenAsRead(kFirst), WrittenAsRead(kFirst)},
    {NewReading::kBackAndNext, {}, WrittenAsRead(kFirst), WrittenAsRead(kFirst)},
};

FEATURE_PAGE_NEW_READING_CASES(SecurityNewReading, SecurityPageTest, kEdited, kNewReadings);

}  // namespace
}  // namespace velloc::testing_page
