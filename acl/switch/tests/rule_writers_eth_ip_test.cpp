// What the Ethernet, IPv4 and IPv6 rule writers send: staging rows in, each
// row's SET as a switch on the in-memory agent receives it (OID, value kind,
// bytes, order), with the OIDs of the models' own rule tables.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "acl/models/rule_tables.h"
#include "acl/switch/rule_writers.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/switch_access/switch_io.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/set_log_text.h"

namespace corvane {
namespace {

using platform::snmp::DescribeSetLog;
using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using platform::snmp::RowColumns;
using W = RuleWriterId;

// Each SendAndCheck adds a switch at this address on a fresh agent, and the writer sends to it.
constexpr const char* kSwitchIp = "10.24.2.1";

// The table OID (with its final point) the model's rows of `list` go to.
std::string TableOf(const std::string& model, RuleTable list) {
  // KRT4210 writes Ethernet and IPv4 rules to its own tables, and the other models share one table
  // per list; packet content has no table here, and the "?" marks it.
  const bool older = model == "KRT4210";
  switch (list) {
    case RuleTable::kEthernet:
      return older ? "1.3.6.1.4.1.171.12.9.2.1.1" : "1.3.6.1.4.1.171.12.9.3.1.1";
    case RuleTable::kIpv4:
      return older ? "1.3.6.1.4.1.171.12.9.2.2.1" : "1.3.6.1.4.1.171.12.9.3.2.1";
    case RuleTable::kIpv6:
      return "1.3.6.1.4.1.171.12.9.3.4.1";
    case RuleTable::kPacket:
      break;
  }
  return "?";
}

// A 96-byte bitmap as hex: every byte 0 but byte `index`, which is `hexByte`.
std::string Bitmap96(std::size_t index, std::string_view hexByte) {
  // 192 hex zeros, two per byte, with the two digits at byte `index` replaced; Bitmap96(11, "80")
  // sets the first bit of byte 11, which is port 11*8+1 = 89, as the KVN4520 Ethernet case
  // expects.
  std::string hex(2 * 96, '0');
  hex.replace(2 * index, 2, hexByte);
  return hex;
}

// Hex digits of text bytes, for the text-form bindings.
std::string HexOf(std::string_view text) {
  // VLAN names are sent as octets, so the expectations spell them as hex of their text.
  return framework::BytesToHex(text);
}

struct WriterCase {
  const char* what;
  const char* model;
  RuleWriterId writer;
  RuleRow row;
  // Otherwise the bindings as DescribeSetLog lists them relative to the row: column, kind (i
  // integer, x hex bytes, a address) and value, in send order.
  std::optional<std::string> expected;  // nothing: the row is not sent
};

const std::string kMac = "001122AABBCC";
// This destination text is sent as six zero bytes, as the first Ethernet case shows.
const std::string kNoMac = "00.00.00.00.00.00";
// Thirty-two hex digits, the form the IPv6 writers send unchanged as 16 bytes.
const std::string kV6 = "FE800000000000000000000000000001";

// Ethernet fields: profile, access, VLAN, source MAC, destination MAC,
// 802.1p, Ethernet type, priority box, priority, replace DSCP, action,
// ports, row status, replace ToS, Rx rate.
const WriterCase kEthernetCases[] = {
    {"every field; the empty destination MAC as six zero bytes",
     "KVN4420-10",
     W::kEthernet,
     {"5", "12", "v1", kMac, kNoMac, "3", "0800", "1", "4", "2", "2", "1-3,5", "4", "", "1000"},
     "3:x" + HexOf("v1") +
         " 4:x001122AABBCC 5:x000000000000 6:i3 7:x0800 8:i1 9:i4 13:i2 14:xE8000000 15:i4 "
         "17:i1000"},
    {"KRT4110: empty VLAN and numbers left out, port 40 beyond the 4 bytes",
     "KRT4110",
     W::kEthernet,
     {"1", "1", "", kMac, kMac, "", "", "2", "", "2", "1", "1,40", "4", "", ""},
     "4:x001122AABBCC 5:x001122AABBCC 8:i2 13:i1 14:x80000000 15:i4"},
    {"KRT4210: its own table, no Rx rate column; no ports still sends the bitmap",
     "KRT4210",
     W::kEthernet,
     {"2", "3", "", kMac, kNoMac, "", "", "2", "", "2", "3", "", "4", "", "500"},
     "4:x001122AABBCC 5:x000000000000 8:i2 13:i3 14:x00000000 15:i4"},
    {"KRT4310: the shared table on the newer columns",
     "KRT4310",
     W::kEthernet,
     {"2", "3", "", kMac, kMac, "", "", "2", "", "2", "3", "32", "4", "", "64"},
     "4:x001122AABBCC 5:x001122AABBCC 8:i2 13:i3 14:x00000001 15:i4 17:i64"},
    {"KVN4520: 96-byte ports, row status in 16 before the Rx rate in 15",
     "KVN4520",
     W::kEthernetKvn4520,
     {"4", "7", "", kMac, kNoMac, "", "88A8", "2", "", "2", "2", "89", "4", "", "100"},
     "4:x001122AABBCC 5:x000000000000 7:x88A8 8:i2 13:i2 14:x" + Bitmap96(11, "80") +
         " 16:i4 15:i100"},
    {"KVN4620: port 128 is the last bit of byte 15",
     "KVN4620",
     W::kEthernetKvn4520,
     {"4", "7", "", kMac, kMac, "", "", "2", "", "2", "1", "128", "4", "", ""},
     "4:x001122AABBCC 5:x001122AABBCC 8:i2 13:i1 14:x" + Bitmap96(15, "01") + " 16:i4"},
    {"KRT4220: 8-byte ports",
     "KRT4220",
     W::kEthernetKrt4220,
     {"2", "2", "", kMac, kMac, "", "", "2", "", "2", "2", "1-4,33", "4", "", "200"},
     "4:x001122AABBCC 5:x001122AABBCC 8:i2 13:i2 14:xF000000080000000 15:i4 17:i200"},
    {"profile ID not a number",
     "KVN4420-10",
     W::kEthernet,
     {"5x", "1", "", kMac, kMac, "", "", "2", "", "2", "2", "1", "4", "", ""},
     std::nullopt},
    {"profile ID 0",
     "KVN4420-10",
     W::kEthernet,
     {"0", "1", "", kMac, kMac, "", "", "2", "", "2", "2", "1", "4", "", ""},
     std::nullopt},
    {"access ID beyond every range",
     "KVN4420-10",
     W::kEthernet,
     {"1", "99999999", "", kMac, kMac, "", "", "2", "", "2", "2", "1", "4", "", ""},
     std::nullopt},
    {"access ID empty",
     "KRT4220",
     W::kEthernetKrt4220,
     {"1", "", "", kMac, kMac, "", "", "2", "", "2", "2", "1", "4", "", ""},
     std::nullopt},
};

// IPv4 fields: profile, access, VLAN, source, destination, DSCP, protocol
// code, ICMP/IGMP type, ICMP code, source port, destination port, TCP flags,
// protocol ID, user mask, priority used, priority, (empty), replace DSCP
// used, replace DSCP, action, ports, row status, (empty), Rx rate, replace
// ToS.
const RuleRow kIpv4Icmp = {"2",  "7", "v1",  "10.0.0.1", "0.0.0.0",  "8",    "2", "3", "0",
                           "",   "",  "",    "",         "0000FFFF", "1",    "5", "",  "1",
                           "12", "2", "1-3", "",         "",         "2000", "3"};
// A TCP row: ports 80 and 443, flags 18 and protocol 6, with the unused ICMP fields left empty.
const RuleRow kIpv4Tcp = {"3",  "1",   "v",    "",  "10.0.0.9", "8",   "4", "", "",
                          "80", "443", "18",   "6", "FF",       "1",   "2", "", "1",
                          "5",  "1",   "1,33", "x", "",         "100", "2"};

// The same two rows go to different models, so the expectations show which columns each writer
// sends and which it leaves out.
const WriterCase kIpv4Cases[] = {
    {"KVN4420-10: every field it sends; no destination 0.0.0.0; row status 4 for an empty "
     "column",
     "KVN4420-10", W::kIpv4Kvn4420, kIpv4Icmp,
     "3:x" + HexOf("v1") +
         " 4:a10.0.0.1 6:i8 7:i2 8:i3 9:i0 14:x0000FFFF 15:i1 16:i5 18:i1 19:i12 20:i2 "
         "21:xE0000000 22:i4 24:i2000"},
    {"KVN4520: no VLAN, protocol code or ICMP fields; row status in 23, Rx rate in 22", "KVN4520",
     W::kIpv4Kvn4520, kIpv4Icmp,
     "4:a10.0.0.1 6:i8 14:x0000FFFF 15:i1 16:i5 18:i1 19:i12 20:i2 21:x" + Bitmap96(0, "E0") +
         " 23:i4 22:i2000"},
    {"KRT4220: the replace DSCP value and ToS dropped; 8-byte ports", "KRT4220", W::kIpv4Krt4220,
     kIpv4Icmp,
     "4:a10.0.0.1 6:i8 7:i2 14:x0000FFFF 15:i1 16:i5 18:i1 20:i2 21:xE000000000000000 22:i4 "
     "24:i2000"},
    {"KRT4110: no source address, TCP fields; row status 4 whatever the column", "KRT4110",
     W::kIpv4Krt4110, kIpv4Tcp,
     "5:a10.0.0.9 10:i80 11:i443 12:i18 13:i6 15:i1 16:i2 20:i1 21:x8000000080000000 22:i4 "
     "24:i100"},
    {"KRT4210: its own table, a 20-byte user mask, no Rx rate", "KRT4210", W::kIpv4Krt4210,
     kIpv4Tcp,
     "3:x" + HexOf("v") +
         " 5:a10.0.0.9 6:i8 10:i80 11:i443 12:i18 13:i6 "
         "14:xFF00000000000000000000000000000000000000 "
         "15:i1 16:i2 18:i1 19:i5 20:i1 21:x80000000 22:i4"},
    {"KRT4310: the same member on the newer table", "KRT4310", W::kIpv4Krt4210, kIpv4Icmp,
     "3:x" + HexOf("v1") +
         " 4:a10.0.0.1 6:i8 8:i3 9:i0 14:x0000FFFF00000000000000000000000000000000 15:i1 16:i5 "
         "18:i1 19:i12 20:i2 21:xE0000000 22:i4"},
};

// IPv6 fields: profile, access, class, flow label, source, destination,
// priority box, priority, replace DSCP, action, ports, row status, replace
// ToS, Rx rate.
const WriterCase kIpv6Cases[] = {
    {"KVN4420-10: hex and text addresses as 16 bytes",
     "KVN4420-10",
     W::kIpv6,
     {"4", "9", "3", "FFFF", kV6, "fe80::1", "1", "6", "2", "2", "1-2", "4", "", "300"},
     "3:i3 4:xFFFF0000 5:x" + kV6 +
         " 6:xFE800000000000000000000000000001 7:i1 8:i6 9:i2 10:i2 11:xC0000000 12:i4 "
         "14:i300"},
    {"KRT4310: action, ports and row status in their own columns",
     "KRT4310",
     W::kIpv6,
     {"4", "9", "3", "FFFF", kV6, "", "1", "6", "2", "2", "1-2", "4", "", "300"},
     "3:i3 4:xFFFF0000 5:x" + kV6 + " 7:i1 8:i6 9:i2 12:i2 13:xC0000000 15:i4 14:i300"},
    {"KVN4520: 96-byte ports, row status in 13, Rx rate in 12",
     "KVN4520",
     W::kIpv6Kvn4520,
     {"4", "9", "", "", "", kV6, "2", "", "2", "1", "3", "4", "", "50"},
     "6:x" + kV6 + " 7:i2 9:i2 10:i1 11:x" + Bitmap96(0, "20") + " 13:i4 12:i50"},
    {"KRT4220: replace DSCP and ToS dropped, 8-byte ports",
     "KRT4220",
     W::kIpv6Krt4220,
     {"4", "9", "1", "", "", "", "2", "", "2", "2", "64", "4", "7", ""},
     "3:i1 7:i2 10:i2 11:x0000000000000001 12:i4"},
    {"empty action and row status are not sent; empty ports still are",
     "KVN4420-10",
     W::kIpv6,
     {"4", "9", "", "", "", "", "2", "", "2", "", "", "", "", ""},
     "7:i2 9:i2 11:x00000000"},
    {"a source that is neither 32 hex digits nor IPv6 text",
     "KVN4420-10",
     W::kIpv6,
     {"4", "9", "", "", "FE80", "", "2", "", "2", "2", "1", "4", "", ""},
     std::nullopt},
    {"a destination of 32 characters that are not all hex",
     "KVN4620",
     W::kIpv6Kvn4520,
     {"4", "9", "", "", "", "FE80000000000000000000000000000G", "2", "", "2", "2", "1", "4", "",
      ""},
     std::nullopt},
};

// Builds the request from the model's OIDs and ID ranges; with no expectation, no request may come
// back, and otherwise it is sent and the SET log is compared against the expectation.
void SendAndCheck(const WriterCase& test) {
  SCOPED_TRACE(std::string(test.model) + ": " + test.what);
  RuleOidTable oids;
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, test.model, oids));
  const std::optional<RuleIdRanges> ids = RuleIdRangesOf(AclMode::kAccess, test.model);
  ASSERT_TRUE(ids);
  const auto request =
      BuildRuleRequest(test.writer, test.row, oids, RuleWriterContext{test.model, *ids});
  if (!test.expected) {
    EXPECT_FALSE(request) << "a row with bad IDs or a bad address must not be sent";
    return;
  }
  ASSERT_TRUE(request);

  // A fresh agent and switch per case, so the log holds only this request's SETs.
  auto agent = std::make_shared<MemoryAgent>();
  platform::snmp::ScopedTransport transport{agent};
  MemorySwitch& device = agent->AddSwitch(kSwitchIp);
  framework::SwitchWriter writer(kSwitchIp, "private");
  (void)writer.Send(*request);
  // The log is described relative to the row at `profile`.`access` under the writer's table, e.g.
  // index 5.12 for the first Ethernet case.
  EXPECT_EQ(DescribeSetLog(device.SetLog(), RowColumns(TableOf(test.model, ListOf(test.writer)),
                                                       test.row[0] + "." + test.row[1])),
            *test.expected);
}

TEST(EthIpRuleWriters, EthernetRowsBecomeTheirBindings) {
  for (const WriterCase& test : kEthernetCases)
    SendAndCheck(test);
}

TEST(EthIpRuleWriters, Ipv4RowsBecomeTheirBindings) {
  for (const WriterCase& test : kIpv4Cases)
    SendAndCheck(test);
}

TEST(EthIpRuleWriters, Ipv6RowsBecomeTheirBindings) {
  for (const WriterCase& test : kIpv6Cases)
    SendAndCheck(test);
}

// The OID of the first Ethernet binding, written out.
TEST(EthIpRuleWriters, TheVlanBindingNamesColumnProfileAndAccessId) {
  // The first binding is the VLAN column, 3, followed by the profile ID 5 and the access ID 12 as
  // its index.
  RuleOidTable oids;
  ASSERT_TRUE(LoadRuleOids(AclMode::kAccess, "KVN4420-10", oids));
  const auto ids = RuleIdRangesOf(AclMode::kAccess, "KVN4420-10");
  ASSERT_TRUE(ids);
  const RuleRow row = {"5", "12", "v1", kMac, kMac, "", "", "2", "", "2", "2", "", "4", "", ""};
  const auto request = BuildRuleRequest(W::kEthernet, row, oids, {"KVN4420-10", *ids});
  ASSERT_TRUE(request);
  ASSERT_FALSE(request->empty());
  EXPECT_EQ(request->front().oid, "1.3.6.1.4.1.171.12.9.3.1.1.3.5.12");
}

// Every model's writers of these three lists have a table, and none on a
// model they do not serve.
TEST(EthIpRuleWriters, EveryAccessWriterOfTheseListsHasATable) {
  // Packet content writers are skipped, since their bindings are not built by
  // EthernetIpRuleBindings.
  for (const char* model :
       {"KVN4420-10", "KRT4110", "KRT4210", "KRT4310", "KVN4520", "KVN4620", "KRT4220"}) {
    for (RuleWriterId writer : RuleWritersOf(AclMode::kAccess, model)) {
      if (ListOf(writer) == RuleTable::kPacket)
        continue;
      EXPECT_FALSE(EthernetIpRuleBindings(writer, model).empty()) << model;
    }
  }
  // KRT4110 has no IPv6 bindings, and "KVN-4420", spelled unlike any listed model, has no Ethernet
  // bindings.
  EXPECT_TRUE(EthernetIpRuleBindings(W::kIpv6, "KRT4110").empty());
  EXPECT_TRUE(EthernetIpRuleBindings(W::kEthernet, "KVN-4420").empty());
}

}  // namespace
}  // namespace corvane
