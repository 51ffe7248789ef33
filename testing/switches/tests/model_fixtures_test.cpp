// The model fixtures as a manager reads them from a simulated switch: the
// traffic segmentation table and the save-configuration object of every model
// that has them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/base/hex.h"
#include "testing/switches/simulated_switch.h"
#include "testing/switches/tests/snmp_tools.h"

namespace testing_switches {
namespace {

constexpr auto kAddress = "127.0.0.8";
constexpr int kBitsPerByte = 8;

struct SegmentationRow {
  const char* model;
  const char* tableEntry;  // column 1: source port, column 2: forwarding-port bitmap
  const char* saveOid;
  int ports;
  std::size_t bitmapBytes;  // as such switches give the value
};

constexpr SegmentationRow kModels[] = {
    {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.14.1.1", "1.3.6.1.4.1.171.12.1.2.6.0", 28, 4},
    {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.14.1.1", "1.3.6.1.4.1.171.12.1.2.6.0", 28, 96},
    {"KVN4620", "1.3.6.1.4.1.171.11.70.5.2.14.1.1", "1.3.6.1.4.1.171.12.1.2.18.4.0", 52, 8},
    {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.12.1.1", "1.3.6.1.4.1.171.12.1.2.6.0", 28, 8},
    {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.13.1.1", "1.3.6.1.4.1.171.12.1.2.6.0", 28, 4},
    {"KRT4310", "1.3.6.1.4.1.171.11.69.1.2.13.1.1", "1.3.6.1.4.1.171.12.1.2.6.0", 28, 4},
    {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.14.1.1", "1.3.6.1.4.1.171.12.1.2.6.0", 52, 8},
};

// Upper-case hex of a bitmap `bytes` wide with ports 1..ports set, port 1
// the most significant bit of the first byte.
std::string EveryPortBitmap(int ports, std::size_t bytes) {
  std::vector<unsigned> bitmap(bytes, 0);
  for (int port = 1; port <= ports; ++port)
    bitmap[(port - 1) / kBitsPerByte] |= 0x80u >> ((port - 1) % kBitsPerByte);
  std::string hex;
  for (const unsigned byte : bitmap)
    platform::AppendHexByte(hex, static_cast<std::uint8_t>(byte), platform::HexCase::kUpper);
  return hex;
}

void PrintTo(const SegmentationRow& row, std::ostream* out) {
  *out << row.model;
}

class ModelFixtureTest : public ::testing::TestWithParam<SegmentationRow> {};

TEST_P(ModelFixtureTest, ServesTheSegmentationTableAndSaveObject) {
  const SegmentationRow& row = GetParam();
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  const SimulatedSwitch simulated(kAddress, port, FixturePath(row.model));
  ASSERT_TRUE(simulated.ok()) << simulated.error();
  const std::string agent = std::string(kAddress) + ":" + std::to_string(port);

  // One walk of the table entry: the source-port column, then the forwarding-port column.
  const std::vector<ToolBinding> table =
      PrintedBindings(RunSnmpTool("snmpwalk", "public", agent, {row.tableEntry}).output);
  ASSERT_EQ(table.size(), 2 * static_cast<std::size_t>(row.ports));
  const std::vector<ToolBinding> sources(table.begin(), table.begin() + row.ports);
  const std::vector<ToolBinding> maps(table.begin() + row.ports, table.end());
  std::set<std::string> distinctMaps;
  for (int p = 1; p <= row.ports; ++p) {
    SCOPED_TRACE(p);
    const std::string entry = row.tableEntry;
    const std::string index = "." + std::to_string(p);
    EXPECT_EQ(sources[p - 1], (ToolBinding{entry + ".1" + index, "INTEGER", std::to_string(p)}));
    EXPECT_EQ(maps[p - 1].oid, entry + ".2" + index);
    EXPECT_EQ(maps[p - 1].value.size(), 2 * row.bitmapBytes);
    distinctMaps.insert(maps[p - 1].value);
  }
  // Most ports forward to every port; a few differ so that rows can be told apart.
  EXPECT_EQ(maps.front().value, EveryPortBitmap(row.ports, row.bitmapBytes));
  EXPECT_GT(distinctMaps.size(), 2u);

  const std::vector<ToolBinding> save =
      PrintedBindings(RunSnmpTool("snmpget", "public", agent, {row.saveOid}).output);
  EXPECT_THAT(save, ::testing::ElementsAre(ToolBinding{row.saveOid, "INTEGER", "0"}));
  const ToolRun saving = RunSnmpTool("snmpset", "private", agent, {row.saveOid, "i", "5"});
  EXPECT_EQ(saving.exitCode, 0) << saving.output;
  EXPECT_THAT(simulated.SetLog(), ::testing::ElementsAre(SetRecord{row.saveOid, "INTEGER", "5"}));
}

INSTANTIATE_TEST_SUITE_P(Models, ModelFixtureTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<SegmentationRow>& model) {
                           std::string name = model.param.model;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace testing_switches
