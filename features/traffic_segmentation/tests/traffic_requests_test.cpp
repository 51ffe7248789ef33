// The requests "Apply to switch" sends for the segmentation table: a bitmap
// read goes back as it came, one set in the width it was read in or the
// model's.
#include "features/traffic_segmentation/traffic_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/model_table.h"
#include "framework/switch_access/port_map_cells.h"

namespace mervel {
namespace {

using framework::Cell;
using framework::SetCell;
using framework::SetRequest;

Cell Read(std::string text) {
  return {.text = std::move(text), .state = framework::CellState::kRead};
}

// A bitmap read as `bytes`.
Cell ReadMap(const std::string& bytes) {
  return framework::ReadPortMapCell(framework::WalkRow{bytes}, 0);
}

TEST(TrafficRequests, OneRequestPerRowIndexedByItsSourcePort) {
  const std::string ports1And64("\x80\x00\x00\x00\x00\x00\x00\x01", 8);
  const std::vector<PortMapRow> rows = {
      {Read("1"), SetCell("1-3")},
      {Read("2.5"), ReadMap("\x10")},
      {Read("3"), Cell{}},
      {Cell{}, SetCell("5")},
      {Read("28"), ReadMap(ports1And64)},
      {Read("29"), framework::TakenCell(ReadMap(ports1And64), "40")},
      {Read("30"), SetCell("33")},
  };
  const std::string column = "1.3.6.1.4.1.171.11.69.1.2.13.1.1.2.";
  const std::uint8_t ports1To3[] = {0xE0, 0, 0, 0};
  const std::uint8_t port40[] = {0, 0, 0, 0, 0x01, 0, 0, 0};
  EXPECT_EQ(TrafficRequests(*framework::FindModelRow(TrafficModels(), "KRT4310"), rows),
            (std::vector<SetRequest>{
                {framework::OctetsBinding(column + "1", ports1To3)},
                {},  // "2.5" is no port number: not sent, and the switch fails
                // Port 3's forwarding ports were not read, nor the next row's
                // source port: nothing for them, and nothing fails.
                // Read in 8 bytes, the bitmap goes back in 8: port 64 stays.
                {{column + "28", SNMP_VALUE_OCTETS, ports1And64}},
                {framework::OctetsBinding(column + "29", port40)},
                // Port 33 has no bit in the model's 4 bytes: nothing goes out.
            }));

  const std::vector<SetRequest> kvn4520 =
      TrafficRequests(*framework::FindModelRow(TrafficModels(), "KVN4520"), rows);
  ASSERT_EQ(kvn4520.size(), 5u);
  ASSERT_EQ(kvn4520[0].size(), 1u);
  EXPECT_EQ(kvn4520[0][0].oid, "1.3.6.1.4.1.171.11.70.1.2.14.1.1.2.1");
  EXPECT_EQ(framework::BytesToHex(kvn4520[0][0].value), "E0" + std::string(190, '0'));
  EXPECT_EQ(framework::BytesToHex(kvn4520[4][0].value).substr(0, 10), "0000000080")
      << "port 33 in the model's 96 bytes";
}

}  // namespace
}  // namespace mervel
