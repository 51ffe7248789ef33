// A new reading keeps nothing of the one before: the person clicks row 3 of
// the first switch (forwarding to port 1) and presses ALL, then clicks the
// other switch in the status list, the same one again, or goes Back and
// Next. Once the new reading has ended, ALL is offered again and the entry
// shows the forwarding ports of port 1 of the switch shown (2-3), where From
// and To stand, as a click on that row does; so Update with no edit leaves
// port 1 as read, and Apply writes every row of the switch shown as read.
// Before, a click in the status list kept the entry while From and To stood
// on port 1, and Update then Apply wrote it to port 1 of both switches,
// "Succeed"; later a reading emptied the entry, and Update wrote "no port"
// to port 1. Both forms (the 32-byte one, KVN4520, put the last row's
// forwarding ports into the entry after every read); checked by each
// switch's SET log and by reading both again.
#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/traffic_page_fixture.h"

namespace mervel::testing_page {
namespace {

using namespace framework::testing_page;
using Sent = std::vector<ReceivedBinding>;

// Three source ports: port 1 forwards to 2-3, port 2 to 1-3, and port 3 to
// 1-3, but for the first switch, where it forwards to port 1 alone.
std::vector<TableRow> TableOf(std::size_t width, bool first) {
  return {{1, PortMap({2, 3}, width)},
          {2, PortMap({1, 2, 3}, width)},
          {3, first ? PortMap({1}, width) : PortMap({1, 2, 3}, width)}};
}

EditedPage EditedOn(const std::string& model, std::size_t width) {
  return {
      .record = Record("10.3.0.1", model),
      .fill =
          [model, width](platform::snmp::MemorySwitch& target) {
            FillTable(target, model, TableOf(width, true));
          },
      .fillOther =
          [model, width](platform::snmp::MemorySwitch& target) {
            FillTable(target, model, TableOf(width, false));
          },
      .edit =
          [](ModalDriver& run) {
            ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
            ASSERT_EQ(run.Text(kEdit), "1");
            ASSERT_TRUE(run.ClickButton(kAll));
            ASSERT_EQ(run.Text(kEdit), "1-3");
          },
      .afterRead = [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); },
      .editors =
          [](const ModalDriver& run) {
            return std::vector<std::string>{run.Text(kEdit), run.Text(kAll)};
          },
      .untouched = {"2-3", "ALL"},
  };
}

// Update with no edit changes nothing: Apply writes the switch shown as read.
std::vector<NewReadingRow> NewReadings(const std::string& model, std::size_t width) {
  const Sent first = Writes(model, TableOf(width, true));
  const Sent second = Writes(model, TableOf(width, false));
  return {{NewReading::kOtherSwitchClicked, {}, second, second},
          {NewReading::kSameSwitchClicked, {}, first, first},
          {NewReading::kBackAndNext, {}, first, first}};
}

// The 8-byte form, and the 32-byte form of a KVN4520 (maps of 96 bytes).
const EditedPage kEightByteForm = EditedOn("KRT4220", 8);
const std::vector<NewReadingRow> kEightByteReadings = NewReadings("KRT4220", 8);
const EditedPage kThirtyTwoByteForm = EditedOn("KVN4520", 96);
const std::vector<NewReadingRow> kThirtyTwoByteReadings = NewReadings("KVN4520", 96);

FEATURE_PAGE_NEW_READING_CASES(TrafficNewReading, TrafficPageTest, kEightByteForm,
                               kEightByteReadings);
FEATURE_PAGE_NEW_READING_CASES(Kvn4520NewReading, TrafficPageTest, kThirtyTwoByteForm,
                               kThirtyTwoByteReadings);

}  // namespace
}  // namespace mervel::testing_page
