// A new reading keeps nothing of the one before: the person clicks row 3 of
// the first switch (Broadcast+Multicast, Shutdown, 2000, 10, 20), then
// clicks the other switch in the status list, the same one again, or goes
// Back and Next. Once the new reading has ended, the editor shows port 1 of
// the switch shown (Broadcast, Drop, 1000, 0, 5), where From and To stand,
// as a click on that row does; so Update with no edit leaves port 1 as
// read, and Apply writes the switch shown as it was read. Before, a click
// in the status list left row 3 in the editor while From and To stood on
// port 1, and Update then Apply wrote it to port 1 of both switches,
// "Succeed"; later a reading put the editor back (None, Drop, the entries
// emptied), and Update was refused. Checked by each switch's SET log and by
// reading both again.
#include <string>
#include <vector>

#include "features/storm_control/tests/storm_page_fixture.h"

namespace ondrel::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4220";
constexpr int kTrapOccurred = 2;
constexpr int kTrapCleared = 3;

// Port 3: broadcast and multicast, shut down, 2000, 10, 20.
std::vector<TablePort> FirstPorts() {
  std::vector<TablePort> ports = UsualPorts(3);
  ports[2] = {
      .port = 3, .multicast = 2, .action = 1, .threshold = 2000, .countDown = 10, .interval = 20};
  return ports;
}

// What Apply writes of `ports` and `trap` as read: each port's flags,
// action, threshold, count down and interval, the trap setting, the save.
Sent WrittenAsRead(const std::vector<TablePort>& ports, int trap) {
  Sent sent;
  for (const TablePort& p : ports) {
    const Sent port = {{ColumnOid(3, p.port), std::to_string(p.broadcast)},
                       {ColumnOid(4, p.port), std::to_string(p.multicast)},
                       {ColumnOid(5, p.port), std::to_string(p.unknownUnicast)},
                       {ColumnOid(6, p.port), std::to_string(p.action)},
                       {ColumnOid(2, p.port), std::to_string(p.threshold)},
                       {ColumnOid(7, p.port), std::to_string(p.countDown)},
                       {ColumnOid(8, p.port), std::to_string(p.interval)}};
    sent.insert(sent.end(), port.begin(), port.end());
  }
  sent.emplace_back(kTrapOid, std::to_string(trap));
  sent.emplace_back(kSaveOid, "5");
  return sent;
}

const EditedPage kEdited = {
    .record = Record("10.3.0.1", kModel),
    .fill =
        [](platform::snmp::MemorySwitch& target) {
          FillSwitch(target, kModel, FirstPorts(), kTrapOccurred);
        },
    .fillOther =
        [](platform::snmp::MemorySwitch& target) {
          FillSwitch(target, kModel, UsualPorts(3), kTrapCleared);
        },
    .edit = [](ModalDriver& run) { ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1)); },
    .afterRead = [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); },
    .editors =
        [](const ModalDriver& run) {
          return std::vector<std::string>{run.Text(kType), run.Text(kAction), run.Text(kThreshold),
                                          run.Text(kCountDown), run.Text(kInterval)};
        },
    .untouched = {"Broadcast", "Drop", "1000", "0", "5"},
};

const Sent kFirstAsRead = WrittenAsRead(FirstPorts(), kTrapOccurred);
const Sent kSecondAsRead = WrittenAsRead(UsualPorts(3), kTrapCleared);

const NewReadingRow kNewReadings[] = {
    {NewReading::kOtherSwitchClicked, {}, kSecondAsRead, kSecondAsRead},
    {NewReading::kSameSwitchClicked, {}, kFirstAsRead, kFirstAsRead},
    {NewReading::kBackAndNext, {}, kFirstAsRead, kFirstAsRead},
};

FEATURE_PAGE_NEW_READING_CASES(StormNewReading, StormPageTest, kEdited, kNewReadings);

}  // namespace
}  // namespace ondrel::testing_page
