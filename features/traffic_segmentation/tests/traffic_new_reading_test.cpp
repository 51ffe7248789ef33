// A new reading keeps nothing of the one before: the person clicks row 3 of
// the first switch (forwarding to 1-8) and presses ALL, then clicks the
// other switch in the status list, the same one again, or goes Back and
// Next. The entry is emptied and ALL offered again, so Update with no edit
// gives port 1, of the switch shown, the empty entry and nothing of the
// earlier reading; Apply writes that and the other rows as read. Before, a
// click in the status list kept the entry while From and To stood on port
// 1, and Update then Apply wrote it to port 1 of both switches, "Succeed";
// the 32-byte form (KVN4520) put the last row's forwarding ports into the
// entry after every read. Both forms; checked by each switch's SET log and
// by reading both again.
#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/traffic_page_fixture.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/model_table.h"

namespace mervel::testing_page {
namespace {

using namespace framework::testing_page;
using Sent = std::vector<ReceivedBinding>;

// A bitmap of `width` bytes holding ports 1 to `last`.
std::string PortsUpTo(int last, std::size_t width) {
  return FullTable(last, width).front().bitmap;
}

// Three source ports forwarding to 1-28, but for port 3 of the first switch,
// which forwards to 1-8.
std::vector<TableRow> TableOf(std::size_t width, bool first) {
  std::vector<TableRow> rows = {
      {1, PortsUpTo(28, width)}, {2, PortsUpTo(28, width)}, {3, PortsUpTo(first ? 8 : 28, width)}};
  return rows;
}

// What Apply writes once Update gave port 1 the empty entry: each row of
// the switch shown (`first` or not) in the width read, then the save.
Sent Written(const std::string& model, std::size_t width, bool first) {
  const TrafficModel& row = *framework::FindModelRow(TrafficModels(), model);
  Sent sent;
  for (TableRow table : TableOf(width, first)) {
    if (table.port == 1)
      table.bitmap = std::string(width, '\0');
    sent.emplace_back(std::string(row.forwardingPortsColumn) + "." + std::to_string(table.port),
                      framework::BytesToHex(table.bitmap));
  }
  sent.emplace_back(std::string(row.save.oid), std::string(row.save.value));
  return sent;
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
            ASSERT_TRUE(run.ClickButton(kAll));
          },
      .afterRead = [](ModalDriver& run) { ASSERT_TRUE(run.ClickButton(kUpdate)); },
      .editors =
          [](const ModalDriver& run) {
            return std::vector<std::string>{run.Text(kEdit), run.Text(kAll)};
          },
      .untouched = {"", "ALL"},
  };
}

std::vector<NewReadingRow> NewReadings(const std::string& model, std::size_t width) {
  const Sent first = Written(model, width, true);
  const Sent second = Written(model, width, false);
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
