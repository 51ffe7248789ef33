// Once a reading has ended, From and To stand on source port 1 and the
// entry shows port 1's own forwarding ports (2,4), as a click on that row
// does. Update with no edit then leaves port 1 as read on every chosen
// switch; a range chosen afterwards (ports 2-3) takes port 1's forwarding
// ports, as the person asked. Before, the entry stood empty beside "From 1
// To 1", and Update wrote "forward to no port" to port 1 (or ports 2-3) of
// both switches, "Succeed". Both forms, the 8-byte one and the 32-byte one
// of a KVN4520 (maps of 96 bytes); checked by each switch's SET log and by
// reading both again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/traffic_page_fixture.h"

namespace mervel::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kKrt4220Forwarding = "1.3.6.1.4.1.171.11.105.1.2.14.1.1.2";

// Four source ports: port 1 forwards to 2 and 4, ports 2 and 3 to 1-4,
// port 4 to port 1; another switch forwards every port to 1-4.
std::vector<TableRow> TableOf(std::size_t width) {
  return {{1, PortMap({2, 4}, width)},
          {2, PortMap({1, 2, 3, 4}, width)},
          {3, PortMap({1, 2, 3, 4}, width)},
          {4, PortMap({1}, width)}};
}

ShownRowPage ShownOn(const std::string& model, std::size_t width) {
  return {
      .record = Record("10.3.1.1", model),
      .fill =
          [model, width](platform::snmp::MemorySwitch& target) {
            FillTable(target, model, TableOf(width));
          },
      .fillOther =
          [model, width](platform::snmp::MemorySwitch& target) {
            FillTable(target, model, FullTable(4, width));
          },
      .editors = [](const ModalDriver& run) { return std::vector<std::string>{run.Text(kEdit)}; },
      .firstRow = {"2,4"},
  };
}

std::vector<ShownRowRow> ShownRows(const std::string& model, std::size_t width) {
  std::vector<TableRow> laterRange = TableOf(width);
  laterRange[1].bitmap = laterRange[2].bitmap = PortMap({2, 4}, width);
  return {{UntouchedEditorStep::kUpdate, Writes(model, TableOf(width))},
          {UntouchedEditorStep::kUpdateLaterRange, Writes(model, laterRange)}};
}

const ShownRowPage kEightByteForm = ShownOn("KRT4220", 8);
const std::vector<ShownRowRow> kEightByteRows = ShownRows("KRT4220", 8);
const ShownRowPage kThirtyTwoByteForm = ShownOn("KVN4520", 96);
const std::vector<ShownRowRow> kThirtyTwoByteRows = ShownRows("KVN4520", 96);

FEATURE_PAGE_SHOWN_ROW_CASES(TrafficShownRow, TrafficPageTest, kEightByteForm, kEightByteRows);
FEATURE_PAGE_SHOWN_ROW_CASES(Kvn4520ShownRow, TrafficPageTest, kThirtyTwoByteForm,
                             kThirtyTwoByteRows);

// An entry the person emptied still means no port: ALL pressed twice
// (None), the text cleared, or a row whose map is empty clicked; Update
// then gives port 1 no forwarding port, and only port 1 changes.
TEST_F(TrafficPageTest, AnEntryThePersonEmptiedStillMeansNoPort) {
  struct Case {
    const char* name;
    std::function<void(ModalDriver&)> empty;
  };
  const Case cases[] = {
      {"None",
       [](ModalDriver& run) {
         ASSERT_TRUE(run.ClickButton(kAll));
         ASSERT_TRUE(run.ClickButton(kAll));
       }},
      {"text cleared", [](ModalDriver& run) { ASSERT_TRUE(run.TypeText(kEdit, "")); }},
      {"row with an empty map clicked",
       [](ModalDriver& run) {
         ASSERT_TRUE(run.ClickListCell(kPortList, 3, 1));
         ASSERT_TRUE(run.PickCombo(kFrom, "1"));
         ASSERT_TRUE(run.PickCombo(kTo, "1"));
       }},
  };
  constexpr std::size_t kWidth = 8;
  std::vector<TableRow> table = TableOf(kWidth);
  table[3].bitmap = std::string(kWidth, '\0');
  std::vector<TableRow> written = table;
  written[0].bitmap = std::string(kWidth, '\0');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    const auto& target = AddSwitch("10.3.1.1", "KRT4220", table);
    Run({Record("10.3.1.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, table.size(), static_cast<int>(table.size())));
      ASSERT_EQ(run.Text(kEdit), "2,4");
      c.empty(run);
      ASSERT_EQ(run.Text(kEdit), "");
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EXPECT_EQ(PortRows(run)[0], (std::vector<std::string>{"1", ""}));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    EXPECT_EQ(Sets(target), Writes("KRT4220", written));
    for (const TableRow& row : written) {
      EXPECT_EQ(target.Get(O(std::string(kKrt4220Forwarding) + "." + std::to_string(row.port))),
                Octets(row.bitmap))
          << "read again, port " << row.port;
    }
  }
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace mervel::testing_page
