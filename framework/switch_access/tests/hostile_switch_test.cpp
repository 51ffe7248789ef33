// The pages' reads and writes against a switch on loopback whose answers are
// well formed but wrong (testing/switches/hostile_agent.h): one table says
// what a walk, a scalar read and a write make of each kind of answer. The
// endless column is the walker's test (a short bound, platform/snmp) and the
// traffic segmentation page's (a short bound installed).
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/switch_access/switch_io.h"
#include "platform/snmp/network_transport.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "testing/switches/hostile_agent.h"
#include "testing/switches/simulated_switch.h"

namespace framework {
namespace {

using platform::snmp::Value;
using platform::snmp::ValueKind;
using testing_switches::HostileAgent;
using testing_switches::HostileAnswer;

constexpr const char* kAddress = "127.0.0.41";
constexpr const char* kPortColumn = "1.3.6.1.4.1.99.1.1";
constexpr const char* kMapColumn = "1.3.6.1.4.1.99.1.2";
constexpr const char* kNameOid = "1.3.6.1.4.1.99.2.0";
constexpr const char* kSaveOid = "1.3.6.1.4.1.99.3.0";
constexpr int kPorts = 3;

constexpr ValueKind kRowKinds[] = {ValueKind::kInteger, ValueKind::kOctetString};
constexpr ValueKind kScalarKinds[] = {ValueKind::kOctetString, ValueKind::kInteger};

// Port p's bitmap names port p alone: a value from another row shows.
std::string MapOf(int port) {
  return std::string(1, static_cast<char>(0x80 >> (port - 1)));
}

// What a row holds as the test shows it: each value, or kNotRead.
using Shown = std::vector<std::string>;
constexpr const char* kNotRead = "(not read)";

Shown ShownOf(const WalkRow& row) {
  Shown shown;
  for (std::size_t i = 0; i < row.size(); ++i)
    shown.push_back(row.IsRead(i) ? row[i] : kNotRead);
  return shown;
}

Shown Row(int port) {
  return {std::to_string(port), MapOf(port)};
}

struct HostileCase {
  HostileAnswer answer;
  std::vector<Shown> walked;
  std::optional<Shown> scalars;
  bool written = true;
  // Each request's time-out, where the case waits it out.
  std::chrono::milliseconds timeout = platform::snmp::kRequestTimeout;

  friend void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << testing_switches::NameOf(c.answer);
  }
};

const Shown kScalars = {"core-1", "0"};
const std::vector<Shown> kTable = {Row(1), Row(2), Row(3)};

const HostileCase kCases[] = {
    {.answer = HostileAnswer::kHonest, .walked = kTable, .scalars = kScalars},
    // Row 2 came with row 3's bitmap: each value stays in its own row, and a
    // row whose bitmap ran ahead has none.
    {.answer = HostileAnswer::kMisalignedColumns,
     .walked = {Row(1), {"2", kNotRead}, {"3", kNotRead}},
     .scalars = kScalars},
    {.answer = HostileAnswer::kWrongValueKind,
     .walked = {{"1", kNotRead}, {"2", kNotRead}, {"3", kNotRead}},
     .scalars = Shown{kNotRead, "0"}},
    {.answer = HostileAnswer::kOtherOids, .walked = kTable, .written = false},
    {.answer = HostileAnswer::kReordered, .walked = kTable, .written = false},
    {.answer = HostileAnswer::kNoBindings, .walked = kTable, .written = false},
    {.answer = HostileAnswer::kExtraBinding, .walked = kTable, .written = false},
    // Every read twice: the forged answer waiting for the second is never
    // taken.
    {.answer = HostileAnswer::kQueuedNextId, .walked = kTable, .scalars = kScalars},
    // Numbers wider than their fields: the answers that hold one are none.
    {.answer = HostileAnswer::kWideRequestId, .walked = {}, .written = false},
    {.answer = HostileAnswer::kWideErrorIndex, .walked = {}, .written = false},
    {.answer = HostileAnswer::kWideErrorStatus,
     .walked = kTable,
     .scalars = kScalars,
     .written = false},
    {.answer = HostileAnswer::kWideInteger, .walked = {}},
    // Answers with another community answer no request: each read and the
    // write wait their time-out (a short one here) and take nothing.
    {.answer = HostileAnswer::kOtherCommunity,
     .walked = {},
     .written = false,
     .timeout = std::chrono::milliseconds(300)},
};

class HostileSwitchTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    ASSERT_NE(port_, 0);
    ASSERT_TRUE(agent_.ok());
    auto& objects = agent_.objects();
    for (int port = 1; port <= kPorts; ++port) {
      const std::string index = "." + std::to_string(port);
      objects.Put(*platform::snmp::ParseOid(kPortColumn + index),
                  {.kind = ValueKind::kInteger, .number = port});
      objects.Put(*platform::snmp::ParseOid(kMapColumn + index),
                  {.kind = ValueKind::kOctetString, .bytes = MapOf(port)});
    }
    objects.Put(*platform::snmp::ParseOid(kNameOid),
                {.kind = ValueKind::kOctetString, .bytes = kScalars[0]});
    objects.Put(*platform::snmp::ParseOid(kSaveOid), {.kind = ValueKind::kInteger, .number = 0});
  }

  std::uint16_t port_ = testing_switches::FreeSwitchPort({kAddress});
  HostileAgent agent_{kAddress, port_, GetParam().answer};
  platform::snmp::ScopedTransport transport_{
      std::make_shared<platform::snmp::NetworkTransport>(port_)};
  platform::snmp::ScopedAccessOptions options_{{.timeout = GetParam().timeout}};
};

TEST_P(HostileSwitchTest, ReadsAndWritesTakeOnlyWhatAnswersTheRequest) {
  const HostileCase& expected = GetParam();
  for (int read = 0; read < 2; ++read) {
    const std::array<std::string, 2> columns = {kPortColumn, kMapColumn};
    std::vector<Shown> rows;
    const WalkOutcome walk = WalkTable(kAddress, "public", columns, kRowKinds, [&](WalkRow&& row) {
      rows.push_back(ShownOf(row));
      return true;
    });
    EXPECT_FALSE(walk.overran);
    EXPECT_EQ(rows, expected.walked);

    const std::array<std::string, 2> scalars = {kNameOid, kSaveOid};
    const std::optional<WalkRow> values = ReadScalars(kAddress, "public", scalars, kScalarKinds);
    EXPECT_EQ(values ? std::optional(ShownOf(*values)) : std::nullopt, expected.scalars);
  }

  // Two bindings, so that their order shows.
  SwitchWriter writer(kAddress, "private");
  const std::uint8_t map[] = {0xE0};
  EXPECT_EQ(writer.Send({IntegerBinding(kSaveOid, "5"),
                         OctetsBinding(std::string(kMapColumn) + ".1", map)}),
            expected.written);
}

INSTANTIATE_TEST_SUITE_P(HostileAnswers, HostileSwitchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                           std::string name = testing_switches::NameOf(param.param.answer);
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

}  // namespace
}  // namespace framework
