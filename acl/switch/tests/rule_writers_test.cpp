// The rule writer engine over a binding table of its own: the index checks,
// bindings the model's table lacks, the value forms and their conditions,
// and the writer list per model and mode.
#include "acl/switch/rule_writers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using F = RuleValueForm;
using S = RuleSendWhen;

// Each entry maps a row column (first field) to an OID column (second field), with a value form,
// an optional send condition and, for hex and ports, a byte width. Rows hold the profile ID at 0
// and the access ID at 1, so bindings start at column 2. The kNoListColumn entry reads nothing
// from the row and, as the first test shows, always sends 4.
const RuleBinding kBindings[] = {
    {2, 3, F::kText},
    {3, 4, F::kMac, S::kAlways},
    {4, 5, F::kIpAddress},
    {5, 6, F::kHex, S::kNotEmpty, 2},
    {6, 7, F::kIpv6},
    {7, 17, F::kInteger},  // KRT4210's Ethernet table lacks column 17
    {8, 14, F::kPorts, S::kAlways, 4},
    {kNoListColumn, 15, F::kRowStatus, S::kAlways},
};

RuleWriterContext Context(std::string_view model) {
  // value() throws if the model has no access-mode ID range, which fails the test instead of
  // building with no range.
  return {.model = model, .ids = RuleIdRangesOf(AclMode::kAccess, model).value()};
}

std::optional<framework::SetRequest> Build(std::string_view model, const RuleRow& row) {
  RuleOidTable oids;
  // A model without an OID table is reported, but the request is still built with whatever the
  // table holds.
  EXPECT_TRUE(LoadRuleOids(AclMode::kAccess, model, oids));
  return BuildRuleRequest(kBindings, RuleTable::kEthernet, row, oids, Context(model));
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  // Each int is cast to char, so values above 127 become their raw byte.
  for (const int v : values)
    bytes += static_cast<char>(v);
  return bytes;
}

TEST(RuleWritersTest, BindingsInTableOrderIndexedByProfileAndAccessId) {
  // Columns by binding: 2 text, 3 MAC, 4 IPv4, 5 hex, 6 IPv6 (left empty), 7 integer, 8 ports.
  const RuleRow row = {"5", "12", "v1", "001122AABBCC", "10.0.0.1", "88A8", "", "7", "1-3"};
  const auto request = Build("KVN4420-10", row);
  ASSERT_TRUE(request);
  const std::string p = "1.3.6.1.4.1.171.12.9.3.1.1.";
  // Each OID is the prefix, the OID column, then the profile and access IDs. The empty IPv6 is
  // skipped, column 17 comes before 14 as in kBindings, and ports 1-3 set the top three bits of
  // the first byte.
  const framework::SetRequest expected = {
      {p + "3.5.12", SNMP_VALUE_OCTETS, "v1"},
      {p + "4.5.12", SNMP_VALUE_OCTETS, Bytes({0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC})},
      {p + "5.5.12", SNMP_VALUE_IPADDRESS, "10.0.0.1"},
      {p + "6.5.12", SNMP_VALUE_OCTETS, Bytes({0x88, 0xA8})},
      {p + "17.5.12", SNMP_VALUE_INTEGER, "7"},
      {p + "14.5.12", SNMP_VALUE_OCTETS, Bytes({0xE0, 0, 0, 0})},
      {p + "15.5.12", SNMP_VALUE_INTEGER, "4"},
  };
  EXPECT_EQ(*request, expected);
}

TEST(RuleWritersTest, AColumnTheModelLacksIsLeftOut) {
  // Only the two IDs and the integer are filled; the MAC, ports and row status still go because
  // they are always sent.
  const auto request = Build("KRT4210", {"5", "12", "", "", "", "", "", "7", ""});
  ASSERT_TRUE(request);
  for (const auto& binding : *request)
    EXPECT_EQ(binding.oid.find("1.3.6.1.4.1.171.12.9.2.1.1.17."), std::string::npos);
  ASSERT_EQ(request->size(), 3u);  // MAC, ports, row status
  EXPECT_EQ(request->front().oid, "1.3.6.1.4.1.171.12.9.2.1.1.4.5.12");
}

TEST(RuleWritersTest, EmptyAndZeroValuesAreNotSentButTheEmptyMacIsSixZeroBytes) {
  const auto request = Build("KVN4420-10", {"1", "1", "", "00.00.00.00.00.00", "0.0.0.0"});
  ASSERT_TRUE(request);
  ASSERT_EQ(request->size(), 3u);
  EXPECT_EQ((*request)[0].value, std::string(6, '\0'));
  EXPECT_EQ((*request)[1].value, std::string(4, '\0'));  // an empty port list: no port
  EXPECT_EQ((*request)[2].value, "4");
}

TEST(RuleWritersTest, IdsThatCannotBeAnIndexFailTheRow) {
  struct Case {
    std::string profileId;
    std::string accessId;
    bool sent;
  };
  // KVN4420-10: access IDs 1 to 200.
  const Case cases[] = {
      {"1", "1", true},
      {"1", "200", true},
      {"1", "201", false},
      {"1", "0", false},
      {"0", "1", false},
      {"", "1", false},
      {"1", "", false},
      {"1.2", "3", false},
      {"1", "3.4", false},
      {" 1", "1", false},
      {"01", "1", false},
      {"1", "-1", false},
      {"99999999999", "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Build("KVN4420-10", {c.profileId, c.accessId}).has_value(), c.sent)
        << c.profileId << "." << c.accessId;
  }
}

TEST(RuleWritersTest, Ipv6AddressesAs32HexDigitsOrTextElseTheRowFails) {
  const std::string fe80 = Bytes({0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"FE800000000000000000000000000001", fe80},
      {"fe80::1", fe80},
      {"FE80000000000000000000000000001", std::nullopt},   // 31 digits
      {"FE80000000000000000000000000000G", std::nullopt},  // not hex
      {"fe80:::1", std::nullopt},
      {"10.0.0.1", std::nullopt},
  };
  for (const Case& c : cases) {
    // Column 6 is the IPv6 binding; the always-sent MAC is entry 0, so the address is entry 1.
    const auto request = Build("KVN4420-10", {"1", "1", "", "", "", "", c.text});
    ASSERT_EQ(request.has_value(), c.bytes.has_value()) << c.text;
    if (c.bytes) {
      EXPECT_EQ((*request)[1].value, *c.bytes) << c.text;
    }
  }
}

TEST(RuleWritersTest, PortBitmapsByWidthAndModel) {
  struct Case {
    std::string_view list;
    int bytes;
    std::string_view model;
    std::string expected;
  };
  std::string port89(96, '\0');
  port89[11] = static_cast<char>(0x80);
  std::string port128(96, '\0');
  port128[15] = 0x01;
  std::string first3(96, '\0');
  first3[0] = static_cast<char>(0xE0);
  // Bits run from the top of byte 0 for port 1: port 33 is 0x80 of byte 4, port 89 is 0x80 of byte
  // 11 and port 128 is 0x01 of byte 15. Port 40 lies beyond a 4-byte map and is dropped.
  const Case cases[] = {
      {"1-3", 4, "KVN4420-10", Bytes({0xE0, 0, 0, 0})},
      {"40", 4, "KRT4110", Bytes({0, 0, 0, 0})},
      {"1-3", 8, "KVN4620", Bytes({0xE0, 0, 0, 0, 0, 0, 0, 0})},
      {"1-4,33", 8, "KRT4220", Bytes({0xF0, 0, 0, 0, 0x80, 0, 0, 0})},
      {"1-3", 96, "KVN4520", first3},
      {"89", 96, "KVN4520", port89},
      {"128", 96, "KVN4620", port128},
      {"", 8, "KRT4110", std::string(8, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortBitmapBytes(c.list, c.bytes, c.model), c.expected) << c.list << " " << c.model;
  }
}

TEST(RuleWritersTest, WritersPerModelAndMode) {
  using W = RuleWriterId;
  struct Case {
    AclMode mode;
    std::string_view model;
    std::vector<RuleWriterId> writers;
  };
  // Hyphenated model strings match no entry, so they get no writers.
  const Case cases[] = {
      {AclMode::kAccess, "KVN4420-10", {W::kEthernet, W::kIpv4Kvn4420, W::kIpv6, W::kChunkKvn4420}},
      {AclMode::kAccess, "KRT4110", {W::kEthernet, W::kIpv4Krt4110, W::kPacketKrt4110}},
      {AclMode::kAccess, "KRT4310", {W::kEthernet, W::kIpv4Krt4210, W::kIpv6, W::kOffsetWindow}},
      {AclMode::kAccess, "KRT4210", {W::kEthernet, W::kIpv4Krt4210, W::kOffsetWindow}},
      {AclMode::kAccess, "KVN4520", {W::kEthernetKvn4520, W::kIpv4Kvn4520, W::kIpv6Kvn4520}},
      {AclMode::kAccess,
       "KVN4620",
       {W::kEthernetKvn4520, W::kIpv4Kvn4520, W::kIpv6Kvn4520, W::kChunkKvn4620}},
      {AclMode::kAccess,
       "KRT4220",
       {W::kEthernetKrt4220, W::kIpv4Krt4220, W::kIpv6Krt4220, W::kChunkKrt4220}},
      {AclMode::kCpu, "KVN4620", {W::kCpuEthernet, W::kCpuIpv4, W::kCpuIpv6, W::kCpuPacket}},
      {AclMode::kCpu, "KRT4110", {W::kCpuEthernet, W::kCpuIpv4, W::kCpuPacket}},
      {AclMode::kCpu, "KVN4520", {W::kCpuEthernet, W::kCpuIpv4, W::kCpuPacket}},
      {AclMode::kAccess, "KVN-4420", {}},
      {AclMode::kCpu, "KRT-4210", {}},
  };
  for (const Case& c : cases) {
    const auto writers = RuleWritersOf(c.mode, c.model);
    EXPECT_EQ(std::vector<RuleWriterId>(writers.begin(), writers.end()), c.writers) << c.model;
  }
}

}  // namespace
}  // namespace corvane
