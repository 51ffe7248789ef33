/*
 * Builds segmentation tables and expected SET logs for the traffic page tests, and wires the page
 * into its wizard fixture. PortMap packs port numbers into a bitmap; FullTable and FillTable put
 * rows into an in-memory switch through the model's columns. Writes derives, from the same rows,
 * the SETs Apply should send: each row's bitmap in row order, then the save request. WaitForRead
 * polls the page until a read has settled.
 */
#include "features/traffic_segmentation/tests/traffic_page_fixture.h"

#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/model_table.h"

namespace mervel::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;
using framework::testing_page::Octets;

constexpr framework::WizardConstants kConstants = {.devicePageDialog = 202,
                                                   .featurePageDialog = kTrafficPageDialog,
                                                   .wizardIcon = 205,
                                                   .variant = framework::SelectionVariant::kA,
                                                   .sheetCaption = "Traffic"};

}  // namespace

// Port p sets bit 0x80 >> ((p-1) % 8) of byte (p-1) / 8, most significant bit first: port 10 in
// width 2 gives bytes 00 40. Ports must lie in 1..width*8.
std::string PortMap(const std::vector<int>& ports, std::size_t width) {
  std::string map(width, '\0');
  for (const int port : ports)
    map[static_cast<std::size_t>(port - 1) / 8] |= static_cast<char>(0x80 >> ((port - 1) % 8));
  return map;
}

std::vector<TableRow> FullTable(int ports, std::size_t width) {
  std::vector<int> held;
  // Only ports that fit the bitmap are held: for 10 ports at width 1, ports 1-8 are set, and every
  // row gets that same 0xFF byte.
  for (int port = 1; port <= ports && static_cast<std::size_t>(port) <= width * 8; ++port)
    held.push_back(port);
  const std::string all = PortMap(held, width);
  std::vector<TableRow> rows;
  for (int port = 1; port <= ports; ++port)
    rows.push_back({port, all});
  return rows;
}

std::vector<framework::testing_page::ReceivedBinding> Writes(const std::string& deviceType,
                                                             const std::vector<TableRow>& rows) {
  // Dereferenced unchecked, so deviceType must be a listed model.
  const TrafficModel& model = *framework::FindModelRow(TrafficModels(), deviceType);
  std::vector<framework::testing_page::ReceivedBinding> sent;
  for (const TableRow& row : rows) {
    // The bitmap goes out as hex text, the form the SET log records, e.g. "80000000".
    sent.emplace_back(std::string(model.forwardingPortsColumn) + "." + std::to_string(row.port),
                      framework::BytesToHex(row.bitmap));
  }
  // The save request comes last, after every row.
  sent.emplace_back(std::string(model.save.oid), std::string(model.save.value));
  return sent;
}

std::vector<std::vector<std::string>> PortRows(const ModalDriver& run) {
  return run.ListRows(kPortList);
}

TrafficPageTest::TrafficPageTest() : FeaturePageTest(kConstants, "MervelPageTest") {}

void FillTable(platform::snmp::MemorySwitch& target, const std::string& deviceType,
               const std::vector<TableRow>& rows) {
  const TrafficModel* model = framework::FindModelRow(TrafficModels(), deviceType);
  // An unlisted type, or a model without OIDs, leaves the switch untouched, so its table holds
  // nothing.
  if (!model || !model->HasOids())
    return;
  for (const TableRow& row : rows) {
    const std::string index = "." + std::to_string(row.port);
    target.Put(O(std::string(model->sourcePortColumn) + index), Integer(row.port));
    target.Put(O(std::string(model->forwardingPortsColumn) + index), Octets(row.bitmap));
  }
  // The save object is put once per fill, holding 0, beside the table rows.
  target.Put(O(model->save.oid), Integer(0));
}

platform::snmp::MemorySwitch& TrafficPageTest::AddSwitch(const std::string& ip,
                                                         const std::string& deviceType,
                                                         const std::vector<TableRow>& rows) {
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillTable(target, deviceType, rows);
  return target;
}

bool TrafficPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                                  int portCount) {
  // All four must hold at once: reading ended, the port list and the From combo each have `rows`
  // entries, and the page's port count equals portCount.
  return run.WaitUntil([&] {
    return !page.IsReading() && run.ListRows(kPortList).size() == rows &&
           page.m_nPortCount == portCount && run.ComboEntries(kFrom).size() == rows;
  });
}

}  // namespace mervel::testing_page
