// The packet content and CPU rule writers on the in-memory agent: a staging
// row in, the bindings a switch of the model receives out (table column,
// value kind and bytes, in order), each under the row's index.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "acl/switch/rule_writers.h"
#include "framework/switch_access/switch_io.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/set_log_text.h"
#include "testing/switches/simulated_switch.h"

namespace corvane {
namespace {

using platform::snmp::DescribeSetLog;
using platform::snmp::RowColumns;
using W = RuleWriterId;

// Each case starts a fresh in-memory agent with one switch at this address, so the SET log read
// afterwards holds only that case's bindings.
constexpr const char* kSwitchIp = "10.24.3.1";

// One staging row sent through one writer for one model; the expected text is compared with the
// SETs the switch logged under `table` at the row's index.
struct WriterCase {
  const char* what;
  AclMode mode;
  const char* model;
  RuleWriterId writer;
  // row[0] and row[1] (profile ID, access ID) become the row index "profile.access", e.g. {"3",
  // "7", ...} is written at index 3.7.
  RuleRow row;
  const char* table;  // the table OID the bindings' columns hang under
  // "column:i<decimal>", "column:x<hex>", "column:a<dotted>" per binding
  // received, in order; nullopt: the row gives no request.
  std::optional<std::string> expected;
};

// 96 bytes of port bitmap (2 + 190 hex digits): ports 1-3 set the top three bits of the first
// byte, 1110 0000 = E0, and every other byte stays zero.
const std::string kPorts96_123 = "E0" + std::string(190, '0');
// A 16-byte window (32 hex digits) whose last byte is ff; the expected texts show it in upper
// case.
const std::string kWindowFF = std::string(30, '0') + "ff";
// An IPv6 address already as 32 hex digits; the CPU IPv6 case pairs it with "fe80::2" as text to
// show that both forms become the same 16 bytes.
const std::string kV6 = "FE800000000000000000000000000001";

// Rows as the staging readers give them: column k is field k. Rows with an
// IP address write rule 2.1, which the fixtures hold: a switch creates no
// IpAddress cell of a new rule.
const WriterCase kCases[] = {
    // Access-mode packet content, long form with offset pairs.
    {"KRT4110: offset pair 1, action and ports only",
     AclMode::kAccess,
     "KRT4110",
     W::kPacketKrt4110,
     {"3", "7", "12", "0000FFFF", "", "", "", "", "", "", "", "", "", "", "", "2", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.3.9.1",
     "8:i12 10:x0000FFFF 29:i2 30:xE0000000 33:i4"},
    {"KRT4110: every pair, priority and rate; ports above 32 are not carried",
     AclMode::kAccess,
     "KRT4110",
     W::kPacketKrt4110,
     {"3", "7", "1", "11111111", "2", "22222222", "3", "33333333", "4", "44444444", "5", "55555555",
      "1", "6", "64", "1", "4", "1,33"},
     "1.3.6.1.4.1.171.12.9.3.9.1",
     "8:i1 10:x11111111 11:i2 13:x22222222 14:i3 16:x33333333 17:i4 19:x44444444 20:i5 "
     "22:x55555555 23:i1 24:i6 28:i64 29:i1 30:x80000000 33:i4"},
    // Chunks.
    {"KVN4620 chunk: ports 1-3 as 8 bytes, then the row status",
     AclMode::kAccess,
     "KVN4620",
     W::kChunkKvn4620,
     {"2", "5", "1", "AABBCCDD", "", "", "", "", "", "", "", "", "", "", "", "3", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.3.7.1",
     "4:xAABBCCDD 16:i3 17:xE000000000000000 18:i4"},
    {"KVN4420-10 chunk: 4-byte ports; replace DSCP to 13, replace ToS has no column",
     AclMode::kAccess,
     "KVN4420-10",
     W::kChunkKvn4420,
     {"2", "5", "1", "AABBCCDD", "1", "00000001", "", "", "", "", "46", "8", "1", "7", "640", "1",
      "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.3.7.1",
     "4:xAABBCCDD 6:x00000001 13:i46 11:i1 12:i7 20:i640 16:i1 17:xE0000000 18:i4"},
    {"KRT4220 chunk: the replace fields are dropped; 8-byte ports",
     AclMode::kAccess,
     "KRT4220",
     W::kChunkKrt4220,
     {"2", "5", "", "", "", "", "", "", "1", "0000FF00", "46", "8", "2", "", "", "2", "4", "2"},
     "1.3.6.1.4.1.171.12.9.3.7.1",
     "10:x0000FF00 11:i2 16:i2 17:x4000000000000000 18:i4"},
    // Offset windows.
    {"KRT4310 offset window: window 0-15 ends in FF, port 2",
     AclMode::kAccess,
     "KRT4310",
     W::kOffsetWindow,
     {"4", "9", kWindowFF, "", "", "", "", "", "", "", "", "3", "4", "2"},
     "1.3.6.1.4.1.171.12.9.3.3.1",
     "3:x000000000000000000000000000000FF 13:i3 14:x40000000 15:i4"},
    {"KRT4210 offset window: its own table, every column",
     AclMode::kAccess,
     "KRT4210",
     W::kOffsetWindow,
     {"4", "9", "01", "02", "03", "04", "05", "1", "5", "1", "10", "2", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.2.3.1",
     "3:x01000000000000000000000000000000 4:x02000000000000000000000000000000 "
     "5:x03000000000000000000000000000000 6:x04000000000000000000000000000000 "
     "7:x05000000000000000000000000000000 8:i1 9:i5 11:i1 12:i10 13:i2 14:xE0000000 15:i4"},
    // CPU Ethernet.
    {"CPU Ethernet KVN4420-10: ports to 10, row status to 9",
     AclMode::kCpu,
     "KVN4420-10",
     W::kCpuEthernet,
     {"1", "2", "", "", "", "", "", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.1.1",
     "8:i1 10:xE0000000 9:i4"},
    {"CPU Ethernet KVN4520: 96-byte ports to 9, row status to 10",
     AclMode::kCpu,
     "KVN4520",
     W::kCpuEthernet,
     {"1", "2", "", "", "", "", "", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.1.1",
     "8:i1 9:x" + kPorts96_123 + " 10:i4"},
    {"CPU Ethernet KVN4620: never 802.1p; 8-byte ports",
     AclMode::kCpu,
     "KVN4620",
     W::kCpuEthernet,
     {"1", "2", "v10", "001122334455", "00.00.00.00.00.00", "5", "0800", "2", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.1.1",
     "3:x763130 4:x001122334455 5:x000000000000 7:x0800 8:i2 9:xE000000000000000 10:i4"},
    {"CPU Ethernet KRT4220: empty Ethernet type left out",
     AclMode::kCpu,
     "KRT4220",
     W::kCpuEthernet,
     {"1", "2", "", "", "", "3", "", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.1.1",
     "6:i3 8:i1 10:xE0000000 9:i4"},
    {"CPU Ethernet KRT4210: no port binding",
     AclMode::kCpu,
     "KRT4210",
     W::kCpuEthernet,
     {"1", "2", "", "", "", "", "", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.1.1",
     "8:i1 9:i4"},
    // CPU IPv4.
    {"CPU IPv4 KRT4110: 0.0.0.0 is not sent, the protocol code never",
     AclMode::kCpu,
     "KRT4110",
     W::kCpuIpv4,
     {"2", "1", "", "0.0.0.0", "10.0.0.1", "3", "6", "", "", "80", "8080", "18", "6", "FFFF0000",
      "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.2.1",
     "5:a10.0.0.1 6:i3 10:i80 11:i8080 12:i18 13:i6 14:xFFFF0000 15:i1 17:xE0000000 16:i4"},
    {"CPU IPv4 KVN4520: ports to 16, row status to 17",
     AclMode::kCpu,
     "KVN4520",
     W::kCpuIpv4,
     {"2", "1", "", "10.0.0.2", "", "", "", "8", "0", "", "", "", "", "", "2", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.2.1",
     "4:a10.0.0.2 8:i8 9:i0 15:i2 16:x" + kPorts96_123 + " 17:i4"},
    {"CPU IPv4 row without status and port fields: they read as empty",
     AclMode::kCpu,
     "KVN4420-10",
     W::kCpuIpv4,
     {"2", "1", "", "10.0.0.2", "", "", "", "", "", "", "", "", "", "", "1"},
     "1.3.6.1.4.1.171.12.9.5.2.1",
     "4:a10.0.0.2 15:i1 17:x00000000 16:i4"},
    {"CPU IPv4 KRT4310: no port binding",
     AclMode::kCpu,
     "KRT4310",
     W::kCpuIpv4,
     {"1", "2", "", "", "", "", "", "", "", "", "", "", "", "", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.2.1",
     "15:i1 16:i4"},
    // CPU IPv6.
    {"CPU IPv6 KVN4620: 8-byte ports, then its own row status",
     AclMode::kCpu,
     "KVN4620",
     W::kCpuIpv6,
     {"1", "2", "3", "000FFFFF", kV6, "fe80::2", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.4.1",
     "3:i3 4:x000FFFFF 5:xFE800000000000000000000000000001 "
     "6:xFE800000000000000000000000000002 7:i1 9:xE000000000000000 8:i4"},
    {"CPU IPv6 KRT4220: empty action left out, ports and status still sent",
     AclMode::kCpu,
     "KRT4220",
     W::kCpuIpv6,
     {"1", "2", "", "", "", "", "", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.4.1",
     "9:xE0000000 8:i4"},
    {"CPU IPv6 row without its port field",
     AclMode::kCpu,
     "KVN4420-10",
     W::kCpuIpv6,
     {"1", "2", "3", "", "", "", "", "4"},
     "1.3.6.1.4.1.171.12.9.5.4.1",
     "3:i3 9:x00000000 8:i4"},
    {"CPU IPv6 address neither 32 hex digits nor IPv6 text: the row fails",
     AclMode::kCpu,
     "KVN4420-10",
     W::kCpuIpv6,
     {"1", "2", "", "", "fe80::zz", "", "1", "4", "1"},
     "1.3.6.1.4.1.171.12.9.5.4.1",
     std::nullopt},
    // CPU packet content.
    {"CPU packet KRT4220: 8-byte ports",
     AclMode::kCpu,
     "KRT4220",
     W::kCpuPacket,
     {"1", "2", kWindowFF, "", "", "", "", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.3.1",
     "3:x000000000000000000000000000000FF 8:i1 10:xE000000000000000 9:i4"},
    {"CPU packet KVN4520: 96-byte ports to 9, row status to 10",
     AclMode::kCpu,
     "KVN4520",
     W::kCpuPacket,
     {"1", "2", "", "", "", "", "AB", "1", "4", "1-3"},
     "1.3.6.1.4.1.171.12.9.5.3.1",
     "7:xAB000000000000000000000000000000 8:i1 9:x" + kPorts96_123 + " 10:i4"},
    // IDs that cannot become an index.
    {"a profile ID that is no number",
     AclMode::kCpu,
     "KVN4420-10",
     W::kCpuEthernet,
     {"x", "2", "", "", "", "", "", "1", "4", "1"},
     "1.3.6.1.4.1.171.12.9.5.1.1",
     std::nullopt},
    {"an empty access ID",
     AclMode::kAccess,
     "KRT4110",
     W::kPacketKrt4110,
     {"3", "", "12", "0000FFFF", "", "", "", "", "", "", "", "", "", "", "", "2", "4", "1"},
     "1.3.6.1.4.1.171.12.9.3.9.1",
     std::nullopt},
    {"an access ID beyond every range",
     AclMode::kCpu,
     "KVN4620",
     W::kCpuPacket,
     {"1", "70000", "", "", "", "", "", "1", "4", "1"},
     "1.3.6.1.4.1.171.12.9.5.3.1",
     std::nullopt},
    {"a negative access ID",
     AclMode::kCpu,
     "KVN4620",
     W::kCpuPacket,
     {"1", "-2", "", "", "", "", "", "1", "4", "1"},
     "1.3.6.1.4.1.171.12.9.5.3.1",
     std::nullopt},
};

// A new agent, transport and fixture per case keep one case's SETs out of the next case's log.
TEST(PacketCpuRuleWriters, RowsReachTheSwitchAsTheirModelsTablesWantThem) {
  for (const WriterCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto agent = std::make_shared<platform::snmp::MemoryAgent>();
    // The transport routes this iteration's SNMP traffic to `agent` until it goes out of scope at
    // the end of the loop body.
    platform::snmp::ScopedTransport transport(agent);
    platform::snmp::MemorySwitch& device = agent->AddSwitch(kSwitchIp);
    ASSERT_TRUE(device.Load(testing_switches::FixturePath(c.model))) << device.error();

    // The model's rule table OIDs and its access ID ranges must both load, or the case has nothing
    // to build from.
    RuleOidTable oids;
    ASSERT_TRUE(LoadRuleOids(c.mode, c.model, oids));
    const std::optional<RuleIdRanges> ids = RuleIdRangesOf(c.mode, c.model);
    ASSERT_TRUE(ids);
    // nullopt is expected when an ID cannot become an index (not a number, empty, negative, or
    // outside the model's ranges, as 70000 is) or when an IPv6 address is neither 32 hex digits
    // nor IPv6 text.
    const auto request = BuildRuleRequest(c.writer, c.row, oids, {c.model, *ids});
    // Cases with no expected text stop here: no request means nothing is sent, so the switch log
    // is not checked.
    if (!c.expected) {
      EXPECT_FALSE(request);
      continue;
    }
    ASSERT_TRUE(request);
    // The request goes out through the transport above, so the in-memory switch records every
    // binding it receives.
    framework::SwitchWriter writer(kSwitchIp, "private");
    EXPECT_TRUE(writer.Send(*request)) << "the model's fixture takes every column sent";
    // The log is kept in send order, not column order: the KVN4420-10 chunk case expects 13:i46
    // before 11:i1, and most cases end with the ports and then the row status.
    EXPECT_EQ(DescribeSetLog(device.SetLog(), RowColumns(c.table, c.row[0] + "." + c.row[1])),
              *c.expected);
  }
}

// The writers run where the model has them, and only there.
TEST(PacketCpuRuleWriters, EachModelHasItsOwnTables) {
  // has: whether PacketCpuRuleBindings gives any binding for this writer on this model.
  struct Case {
    RuleWriterId writer;
    const char* model;
    bool has;
  };
  // Each writer is paired with a model that has its table and with one that does not; "KVN-4420"
  // and lower-case "krt4220" are expected to find nothing, so the model name has to match exactly.
  const Case cases[] = {
      {W::kPacketKrt4110, "KRT4110", true}, {W::kPacketKrt4110, "KRT4210", false},
      {W::kChunkKvn4620, "KVN4620", true},  {W::kChunkKvn4620, "KVN4420-10", false},
      {W::kOffsetWindow, "KRT4310", true},  {W::kOffsetWindow, "KVN4520", false},
      {W::kCpuIpv6, "KRT4220", true},       {W::kCpuIpv6, "KRT4110", false},
      {W::kCpuEthernet, "KVN-4420", false}, {W::kCpuPacket, "krt4220", false},
  };
  // An empty binding list stands for "the model has no table for this writer".
  for (const Case& c : cases)
    EXPECT_EQ(!PacketCpuRuleBindings(c.writer, c.model).empty(), c.has)
        << static_cast<int>(c.writer) << " on " << c.model;
}

// Every packet content or CPU writer the engine runs for a model finds its
// table on that model.
TEST(PacketCpuRuleWriters, EveryWriterAModelRunsHasATable) {
  // The seven models whose fixtures the other cases load.
  for (const char* model :
       {"KVN4420-10", "KRT4110", "KRT4210", "KRT4310", "KVN4520", "KVN4620", "KRT4220"}) {
    for (const AclMode mode : {AclMode::kAccess, AclMode::kCpu}) {
      // RuleWritersOf gives the writers the engine runs for this model and mode; each must also be
      // known to PacketCpuRuleBindings.
      for (const RuleWriterId writer : RuleWritersOf(mode, model)) {
        // Only writers whose enum value is at or after kPacketKrt4110 are checked here; writers
        // declared before it are not covered by this test.
        if (static_cast<int>(writer) >= static_cast<int>(W::kPacketKrt4110)) {
          EXPECT_FALSE(PacketCpuRuleBindings(writer, model).empty())
              << static_cast<int>(writer) << " on " << model;
        }
      }
    }
  }
}

// A binding whose column the model's table lacks is left out, and the others
// still go.
TEST(PacketCpuRuleWriters, AColumnTheModelLacksIsLeftOut) {
  RuleOidTable oids;
  // A private copy of the KRT4110 access OIDs, so clearing one slot affects only this test.
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KRT4110", oids));
  for (std::string& slot : oids.Slots(RuleTable::kPacket)) {
    // Column 24 is the one the first KRT4110 case filled from row field 14 ("6" there, 24:i6);
    // clearing its slot stands for a model without that column.
    if (slot.ends_with(".24"))
      slot.clear();  // no priority column
  }
  // Profile 3, access 7; field 13 "1" goes to column 23, field 14 "6" to the cleared column 24,
  // and the last three ("2", "4", "1") to columns 29, 33 and 30.
  const RuleRow row = {"3", "7", "", "",  "",  "", "",  "",  "",
                       "",  "",  "", "1", "6", "", "2", "4", "1"};
  const auto ids = RuleIdRangesOf(AclMode::kAccess, "KRT4110");
  ASSERT_TRUE(ids);
  // The request is still built when one slot is empty; only that binding is dropped.
  const auto request = BuildRuleRequest(W::kPacketKrt4110, row, oids, {"KRT4110", *ids});
  ASSERT_TRUE(request);
  std::string columns;
  // Cutting the table prefix leaves "column.profile.access", e.g. "23.3.7".
  for (const framework::SetBinding& binding : *request)
    columns += binding.oid.substr(std::string("1.3.6.1.4.1.171.12.9.3.9.1.").size()) + " ";
  // Column 24 is absent while 23, 29, 30 and 33 keep their send order.
  EXPECT_EQ(columns, "23.3.7 29.3.7 30.3.7 33.3.7 ");
}

}  // namespace
}  // namespace corvane
