// The requests "Apply to switch" sends for the segmentation table, and the
// bitmaps in each model's width.
#include "features/traffic_segmentation/traffic_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/model_table.h"

namespace mervel {
namespace {

using framework::Cell;
using framework::SetCell;
using framework::SetRequest;

Cell Read(std::string text) {
  return {.text = std::move(text), .state = framework::CellState::kRead};
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  return framework::BytesToHex(std::string(bytes.begin(), bytes.end()));
}

TEST(ForwardingBitmap, HasTheWidthTheModelTakes) {
  EXPECT_EQ(Hex(ForwardingBitmap("1-3", 4)), "E0000000");
  EXPECT_EQ(Hex(ForwardingBitmap("1,64", 8)), "8000000000000001");
  EXPECT_EQ(Hex(ForwardingBitmap("1-3", 96)), "E0" + std::string(190, '0'));
  EXPECT_EQ(Hex(ForwardingBitmap("33", 4)), "00000000") << "beyond 32 ports";
  EXPECT_EQ(Hex(ForwardingBitmap("129", 96)), std::string(192, '0')) << "beyond 128 ports";
  EXPECT_EQ(Hex(ForwardingBitmap("128", 96)).substr(30, 2), "01");
  EXPECT_EQ(Hex(ForwardingBitmap("", 4)), "00000000");
}

TEST(TrafficRequests, OneRequestPerRowIndexedByItsSourcePort) {
  const std::vector<PortMapRow> rows = {{Read("1"), SetCell("1-3")},
                                        {Read("2.5"), Read("4")},
                                        {Read("3"), Cell{}},
                                        {Cell{}, SetCell("5")},
                                        {Read("28"), Read("")}};
  const std::vector<SetRequest> krt4310 =
      TrafficRequests(*framework::FindModelRow(TrafficModels(), "KRT4310"), rows);
  const std::uint8_t ports1To3[] = {0xE0, 0, 0, 0};
  const std::uint8_t none[] = {0, 0, 0, 0};
  EXPECT_EQ(krt4310,
            (std::vector<SetRequest>{
                {framework::OctetsBinding("1.3.6.1.4.1.171.11.69.1.2.13.1.1.2.1", ports1To3)},
                {},  // "2.5" is no port number: not sent, and the switch fails
                // Port 3's forwarding ports were not read, nor the next row's
                // source port: nothing for them, and nothing fails.
                {framework::OctetsBinding("1.3.6.1.4.1.171.11.69.1.2.13.1.1.2.28", none)},
            }));

  const std::vector<SetRequest> kvn4520 =
      TrafficRequests(*framework::FindModelRow(TrafficModels(), "KVN4520"), rows);
  ASSERT_EQ(kvn4520.size(), 3u);
  ASSERT_EQ(kvn4520[0].size(), 1u);
  EXPECT_EQ(kvn4520[0][0].oid, "1.3.6.1.4.1.171.11.70.1.2.14.1.1.2.1");
  EXPECT_EQ(framework::BytesToHex(kvn4520[0][0].value), "E0" + std::string(190, '0'));
}

}  // namespace
}  // namespace mervel
