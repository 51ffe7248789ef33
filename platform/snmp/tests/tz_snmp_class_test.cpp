// TzSnmp's session: what one SendSnmp puts on the wire, and what it refuses
// to send.
#include "platform/snmp/tz_snmp_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/tests/scripted_transport.h"
#include "platform/snmp/tz_snmp_setup.h"
#include "testing/support/temp_dir.h"

namespace platform::snmp {
namespace {

using namespace std::string_literals;

constexpr const char* kAddress = "10.0.0.9";
constexpr const char* kMacRow = "1.3.6.1.4.1.171.12.23.4.1.1.2.10.0.0.5";
constexpr const char* kPortsRow = "1.3.6.1.4.1.171.12.23.4.1.1.4.10.0.0.5";
constexpr const char* kStateRow = "1.3.6.1.4.1.171.12.23.4.1.1.3.10.0.0.5";

// A failed EXPECT flags an OID that does not fit, but the record is returned either way.
_TzOidTable Record(std::uint16_t type, std::uint16_t code, std::string_view oid) {
  _TzOidTable record{};
  record.type = type;
  record.code = code;
  EXPECT_TRUE(SetTzOid(record, oid));
  return record;
}

// The record order sets the value order SetValues must follow: MAC hex, port-map hex, then the
// decimal state.
std::vector<_TzOidTable> ThreeRecords() {
  return {Record(kTzTypeOctets, kTzCodeHex, kMacRow), Record(kTzTypeOctets, kTzCodeHex, kPortsRow),
          Record(kTzTypeInteger, kTzCodeDecimal, kStateRow)};
}

// A failed ASSERT here ends only this helper, and the calling test goes on.
void SetValues(CSnmpClass& session, std::vector<std::string> values) {
  std::vector<CSnmpOid>& variables = session.GetOidList();
  ASSERT_EQ(variables.size(), values.size());
  for (std::size_t k = 0; k < values.size(); ++k)
    variables[k].m_strValue = values[k];
}

TEST(TzOidTable, KeepsItsLayoutAndNeverTakesAnOidItCannotTerminate) {
  // With oid at offset 4 and name at offset 132, the oid field spans 128 bytes: 127 characters
  // plus the terminator.
  EXPECT_EQ(offsetof(_TzOidTable, oid), 4u);
  EXPECT_EQ(offsetof(_TzOidTable, name), 132u);
  _TzOidTable record{};
  EXPECT_TRUE(SetTzOid(record, std::string(127, '1')));
  EXPECT_EQ(std::string(record.oid).size(), 127u);
  EXPECT_FALSE(SetTzOid(record, std::string(128, '1')));
  EXPECT_STREQ(record.oid, "") << "a cut OID would name another object";
}

TEST(TzSnmpSession, SendsOneSetRequestWithTheRecordsTypesAndTheValueTexts) {
  const testing_support::TempDir dir;
  auto agent = std::make_shared<MemoryAgent>();
  MemorySwitch& target = agent->AddSwitch(kAddress);
  // The three columns are declared creatable, so the memory switch accepts sets to new rows under
  // them.
  ASSERT_TRUE(target.Load(dir.Write("binding.oids",
                                    "1.3.6.1.4.1.171.12.23.4.1.1.2 creatable octets\n"
                                    "1.3.6.1.4.1.171.12.23.4.1.1.4 creatable octets\n"
                                    "1.3.6.1.4.1.171.12.23.4.1.1.3 creatable integer\n")));
  // The agent replaces the network transport until `installed` goes out of scope.
  const ScopedTransport installed(agent);
  const std::vector<_TzOidTable> records = ThreeRecords();
  CSnmpClass session(nullptr, kAddress, "public", "private", 3, records.data(), "");
  SetValues(session, {"0011aabbccdd", "b8000000", "4"});

  // 0 is the agent's noError status. "b8000000" becomes four bytes and "4" becomes INTEGER 4.
  EXPECT_EQ(session.SendSnmp(kTzPduSetRequest), 0u);

  const std::vector<ReceivedSet> log = target.SetLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(FormatOid(log[0].binding.oid), kMacRow);
  EXPECT_EQ(log[0].binding.value,
            (Value{.kind = ValueKind::kOctetString, .bytes = "\x00\x11\xAA\xBB\xCC\xDD"s}));
  EXPECT_EQ(FormatOid(log[1].binding.oid), kPortsRow);
  EXPECT_EQ(log[1].binding.value, (Value{.kind = ValueKind::kOctetString, .bytes = "\xB8\0\0\0"s}));
  EXPECT_EQ(FormatOid(log[2].binding.oid), kStateRow);
  EXPECT_EQ(log[2].binding.value, (Value{.kind = ValueKind::kInteger, .number = 4}));
  EXPECT_EQ(target.RequestCount(), 1) << "one request for the whole row";
}

TEST(TzSnmpSession, UsesTheWriteCommunityAndTheSetTimeOut) {
  auto transport = std::make_shared<ScriptedTransport>();
  const ScopedTransport installed(transport);
  const std::vector<_TzOidTable> records = ThreeRecords();
  CSnmpClass session(nullptr, kAddress, "public", "private", 3, records.data(), "");
  SetValues(session, {"001122334455", "00000001", "4"});

  // The scripted transport gives no answer, so the call returns kTzNoAnswer after exactly one
  // request. That request uses the write community "private", not the read one.
  EXPECT_EQ(session.SendSnmp(kTzPduSetRequest), kTzNoAnswer);
  ASSERT_EQ(transport->requests().size(), 1u) << "no retry";
  EXPECT_EQ(transport->requests()[0].type, PduType::kSet);
  EXPECT_EQ(transport->requests()[0].community, "private");
  EXPECT_EQ(transport->addresses()[0], kAddress);
}

TEST(TzSnmpSession, SendsNothingForAValueItsRecordCannotCarry) {
  struct Case {
    const char* name;
    std::vector<std::string> values;
    std::uint16_t pdu;
    unsigned long result;
  };
  // Eleven hex digits cannot make whole bytes. 0xA0 is not the set-request type, so it is refused
  // before any value is read. In every case the transport sees no request.
  const Case cases[] = {
      {"MAC with a non-hex digit", {"0011aabbccdG", "00000001", "4"}, kTzPduSetRequest, kTzNotSent},
      {"odd number of hex digits", {"0011aabbccd", "00000001", "4"}, kTzPduSetRequest, kTzNotSent},
      {"state not decimal", {"001122334455", "00000001", "4x"}, kTzPduSetRequest, kTzNotSent},
      {"a GetRequest", {"001122334455", "00000001", "4"}, 0xA0, kTzUnsupported},
  };
  for (const Case& c : cases) {
    auto transport = std::make_shared<ScriptedTransport>();
    const ScopedTransport installed(transport);
    const std::vector<_TzOidTable> records = ThreeRecords();
    CSnmpClass session(nullptr, kAddress, "public", "private", 3, records.data(), "");
    SetValues(session, c.values);
    EXPECT_EQ(session.SendSnmp(c.pdu), c.result) << c.name;
    EXPECT_TRUE(transport->requests().empty()) << c.name;
  }
}

}  // namespace
}  // namespace platform::snmp
