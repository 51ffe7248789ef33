// The whole layer against a simulated switch (snmpd on loopback): what the
// pages send is what the agent receives, and what it answers is what the
// pages read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/snmp/snmp.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace platform::snmp {
namespace {

using ::testing::ElementsAre;
using testing_switches::SetRecord;

// Each exchange waits at most 3000 ms; the silent-switch test also checks that a call without an
// answer lasts at least this long.
constexpr int kTimeoutMs = 3000;
// The silent agent gets its own loopback address, so its datagram count can only come from its own
// test.
constexpr const char* kSwitchAddress = "127.0.0.31";
constexpr const char* kSilentAddress = "127.0.0.32";

// These two table columns are walked side by side, so each walk row holds one value from each
// column with the same index.
constexpr const char* kPortColumn = "1.3.6.1.4.1.171.99.1.1.1";
constexpr const char* kMapColumn = "1.3.6.1.4.1.171.99.1.1.2";
// Scalar objects (instance .0) read in one GET and written in one SET.
constexpr const char* kSave = "1.3.6.1.4.1.171.99.2.0";
constexpr const char* kKey = "1.3.6.1.4.1.171.99.3.0";
constexpr const char* kGateway = "1.3.6.1.4.1.171.99.4.0";
// The simulated switch is told to refuse writes to this object, which the refused-set case relies
// on.
constexpr const char* kLocked = "1.3.6.1.4.1.171.99.5.0";

// Three rows, then an object of a column that is not walked.
constexpr const char* kFixture =
    "1.3.6.1.4.1.171.99.1.1.1.1 integer 1\n"
    "1.3.6.1.4.1.171.99.1.1.1.2 integer 2\n"
    "1.3.6.1.4.1.171.99.1.1.1.28 integer 28\n"
    "1.3.6.1.4.1.171.99.1.1.2.1 octets 0F000000\n"
    "1.3.6.1.4.1.171.99.1.1.2.2 octets 00000000\n"
    "1.3.6.1.4.1.171.99.1.1.2.28 octets 80000001\n"
    "1.3.6.1.4.1.171.99.1.1.3.1 integer 7\n"
    "1.3.6.1.4.1.171.99.2.0 integer 0\n"
    "1.3.6.1.4.1.171.99.3.0 octets 00\n"
    "1.3.6.1.4.1.171.99.4.0 ipaddress 10.0.0.1\n"
    "1.3.6.1.4.1.171.99.5.0 integer 1\n";

// One simulated switch serves the whole suite: it is started once in SetUpTestSuite, and each test
// first checks that it came up.
class SwitchAgentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory_ = std::make_unique<testing_support::TempDir>();
    // A port of 0 means no free port was found, and the assertion ends set-up. SetAgentPort must
    // come before any request, because every session of the process sends to AgentPort.
    const std::uint16_t port = testing_switches::FreeSwitchPort({kSwitchAddress});
    ASSERT_NE(port, 0);
    SetAgentPort(port);
    switch_ = std::make_unique<testing_switches::SimulatedSwitch>(
        kSwitchAddress, port, directory_->Write("switch.oids", kFixture),
        testing_switches::SwitchOptions{.refusedOids = {kLocked}});
  }
  // The switch is stopped before the directory holding its fixture file is removed.
  // SetAgentPort(0) gives the port choice back to the environment or 161 for later suites.
  static void TearDownTestSuite() {
    switch_.reset();
    directory_.reset();
    SetAgentPort(0);
  }
  // If the switch failed to start, each test stops here with its error instead of waiting for
  // time-outs.
  void SetUp() override { ASSERT_TRUE(switch_->ok()) << switch_->error(); }

  // A session of `type` with the community the pages use for it.
  static CSnmpV1 Session(int type) {
    // setType returns 0 when it accepts the type. SET sessions use the "private" community and all
    // others use "public".
    CSnmpV1 session(0);
    EXPECT_EQ(session.setType(type), 0);
    session.setCommunity(type == SNMP_TYPE_SET ? "private" : "public");
    return session;
  }

  static std::string Value(const CSnmp& list, int index) {
    std::string value;
    EXPECT_EQ(list.getValue(index, value), 0);
    return value;
  }

  // The pair starts at -1, so a failed getErrorStatus cannot pass for a (0, 0) success.
  static std::pair<int, int> Status(const CSnmp& response) {
    int status = -1;
    int index = -1;
    EXPECT_EQ(response.getErrorStatus(status, index), 0);
    return {status, index};
  }

  static inline std::unique_ptr<testing_support::TempDir> directory_;
  static inline std::unique_ptr<testing_switches::SimulatedSwitch> switch_;
};

TEST_F(SwitchAgentTest, WalkReadsTheTableRowByRow) {
  CSnmpV1 session = Session(SNMP_TYPE_GETNEXT);
  CSnmpTable table(session);
  // Each later getNext yields one row whose value 0 comes from the first column added and whose
  // value 1 comes from the second.
  ASSERT_EQ(session.addValue(kPortColumn, SNMP_VALUE_COLUMN, nullptr), 0);
  ASSERT_EQ(session.addValue(kMapColumn, SNMP_VALUE_COLUMN, nullptr), 0);

  std::vector<std::pair<std::string, std::string>> rows;
  std::unique_ptr<CSnmp> row;
  // The walk ends at the first nonzero return. Object .1.1.3.1 follows .1.1.1.28 but lies outside
  // both columns, so the walk stops after row 28. Octets come back as raw bytes, so "0F000000"
  // becomes the four bytes 0x0F 0 0 0.
  while (table.getNext(kSwitchAddress, row, kTimeoutMs) == 0)
    rows.emplace_back(Value(*row, 0), Value(*row, 1));
  EXPECT_EQ(row, nullptr);
  EXPECT_THAT(rows, ElementsAre(std::pair{"1", std::string("\x0F\0\0\0", 4)},
                                std::pair{"2", std::string(4, '\0')},
                                std::pair{"28", std::string("\x80\0\0\x01", 4)}));
  // Asking again after the end still fails; the walk does not start over.
  EXPECT_NE(table.getNext(kSwitchAddress, row, kTimeoutMs), 0);
}

TEST_F(SwitchAgentTest, ScalarReadGetsEveryValueInOneRequest) {
  CSnmpV1 session = Session(SNMP_TYPE_GET);
  CSnmpTable table(session);
  ASSERT_EQ(session.addValue(kSave, SNMP_VALUE_COLUMN, nullptr), 0);
  ASSERT_EQ(session.addValue(kGateway, SNMP_VALUE_COLUMN, nullptr), 0);
  ASSERT_EQ(session.addValue(kKey, SNMP_VALUE_COLUMN, nullptr), 0);
  std::unique_ptr<CSnmp> row;
  // A GET session yields exactly one row holding all three values; a second getNext fails. The
  // integer reads as "0", the IpAddress as dotted text, and octets "00" as one zero byte.
  ASSERT_EQ(table.getNext(kSwitchAddress, row, kTimeoutMs), 0);
  EXPECT_EQ(Value(*row, 0), "0");
  EXPECT_EQ(Value(*row, 1), "10.0.0.1");
  EXPECT_EQ(Value(*row, 2), std::string(1, '\0'));
  EXPECT_NE(table.getNext(kSwitchAddress, row, kTimeoutMs), 0);
}

TEST_F(SwitchAgentTest, SetSendsTheExactValueBytes) {
  CSnmpV1 session = Session(SNMP_TYPE_SET);
  // The zero bytes inside and at the end of the key check that octets are sent by length and not
  // cut at a zero.
  const unsigned char key[] = {0x00, 0x80, 0x00, 0x01, 0x00};
  ASSERT_EQ(session.addValue(kSave, SNMP_VALUE_INTEGER, "-5"), 0);
  ASSERT_EQ(session.addValue(kKey, SNMP_VALUE_OCTETS, key, sizeof key), 0);
  ASSERT_EQ(session.addValue(kGateway, SNMP_VALUE_IPADDRESS, "192.168.0.254"), 0);
  std::unique_ptr<CSnmp> response;
  ASSERT_EQ(session.send(kSwitchAddress, response, kTimeoutMs), 0);
  EXPECT_EQ(Status(*response), std::pair(0, 0));
  // The switch logs octets as hex, so the five bytes show as "0080000100".
  EXPECT_THAT(switch_->SetLog(),
              ElementsAre(SetRecord{"1.3.6.1.4.1.171.99.2.0", "INTEGER", "-5"},
                          SetRecord{"1.3.6.1.4.1.171.99.3.0", "OCTET STRING", "0080000100"},
                          SetRecord{"1.3.6.1.4.1.171.99.4.0", "IpAddress", "192.168.0.254"}));

  // A fresh GET reads the key back, which shows the switch stored all five bytes; the send
  // replaces the earlier response.
  CSnmpV1 reader = Session(SNMP_TYPE_GET);
  ASSERT_EQ(reader.addValue(kKey, SNMP_VALUE_COLUMN, nullptr), 0);
  ASSERT_EQ(reader.send(kSwitchAddress, response, kTimeoutMs), 0);
  EXPECT_EQ(Value(*response, 0), std::string("\x00\x80\x00\x01\x00", 5));
}

TEST_F(SwitchAgentTest, RefusedSetAnswersErrorStatusAndIndex) {
  struct Case {
    const char* name;
    const char* oid;
    std::pair<int, int> status;
  };
  // The failing binding is always second, after kSave, so the 1-based error index is 2. send still
  // returns 0 because an answer came, and the error travels inside that answer.
  const Case cases[] = {
      {"refused object", kLocked, {kBadValue, 2}},
      {"unknown object", "1.3.6.1.4.1.171.99.9.0", {kNoSuchName, 2}},
  };
  for (const auto& c : cases) {
    CSnmpV1 session = Session(SNMP_TYPE_SET);
    ASSERT_EQ(session.addValue(kSave, SNMP_VALUE_INTEGER, "3"), 0);
    ASSERT_EQ(session.addValue(c.oid, SNMP_VALUE_INTEGER, "0"), 0);
    std::unique_ptr<CSnmp> response;
    ASSERT_EQ(session.send(kSwitchAddress, response, kTimeoutMs), 0) << c.name;
    EXPECT_EQ(Status(*response), c.status) << c.name;
  }
}

// The one test that waits for a time-out: a switch that is switched off.
TEST(SilentSwitch, GetsOneDatagramAndTheCallGivesUpAfterTheTimeOut) {
  // This test chooses its own port and returns the choice with SetAgentPort(0) at the end.
  const std::uint16_t port = testing_switches::FreeSwitchPort({kSilentAddress});
  ASSERT_NE(port, 0);
  SetAgentPort(port);
  testing_switches::SilentAgent silent(kSilentAddress, port);
  ASSERT_TRUE(silent.ok());
  CSnmpV1 session(0);
  session.setCommunity("public");
  ASSERT_EQ(session.addValue(kSave, SNMP_VALUE_COLUMN, nullptr), 0);
  std::unique_ptr<CSnmp> response;

  const auto start = std::chrono::steady_clock::now();
  // With no answer, send returns -1 and leaves response null. Taking at least the time-out while
  // the agent saw exactly one datagram shows there was no retry.
  EXPECT_EQ(session.send(kSilentAddress, response, kTimeoutMs), -1);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(response, nullptr);
  EXPECT_GE(elapsed, std::chrono::milliseconds(kTimeoutMs));
  EXPECT_EQ(silent.ReceivedCount(), 1);
  SetAgentPort(0);
}

}  // namespace
}  // namespace platform::snmp
