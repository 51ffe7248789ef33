// Binding lists, sessions and responses as the pages use them: what goes
// out for each addValue form, what never goes out, and how answers read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/snmp/snmp.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/tests/scripted_transport.h"

namespace platform::snmp {
namespace {

// The timeout is passed through to Transport::Exchange; the scripted transport ignores it.
constexpr int kTimeoutMs = 3000;
// A dotted IPv4 address is needed here, since send refuses anything else (see the address test
// below).
constexpr const char* kAgent = "10.1.1.1";

// The fixture installs a ScriptedTransport through ScopedTransport for each test. Every send
// therefore lands in transport_ and is recorded. While the script is empty, each send gets no
// answer.
class SnmpSessionTest : public ::testing::Test {
 protected:
  // Sends the session's list and returns the response (null without one).
  std::unique_ptr<CSnmp> Send(CSnmpV1& session) {
    // The response starts null; the tests below show send leaves it null unless an answer is
    // accepted. The int result is kept in sendResult_ for tests that check it.
    std::unique_ptr<CSnmp> response;
    sendResult_ = session.send(kAgent, response, kTimeoutMs);
    return response;
  }

  // transport_ is declared before scoped_, so it already exists when scoped_ is built from it
  // (members initialize in declaration order).
  std::shared_ptr<ScriptedTransport> transport_ = std::make_shared<ScriptedTransport>();
  ScopedTransport scoped_{transport_};
  int sendResult_ = 0;
};

// Each entry is one accepted addValue call: the type code, the caller text, and the Value the
// stored binding must hold.
struct AcceptedCase {
  const char* name;
  int type;
  std::string value;
  Value expected;
};

TEST_F(SnmpSessionTest, AddValueTurnsCallerTextIntoTypedBindings) {
  // The column form ignores its text and stores a default (null) Value. The ip case turns dotted
  // text into the four address bytes.
  const AcceptedCase cases[] = {
      {"integer", SNMP_VALUE_INTEGER, "-42", {.kind = ValueKind::kInteger, .number = -42}},
      {"integer max",
       SNMP_VALUE_INTEGER,
       "2147483647",
       {.kind = ValueKind::kInteger, .number = 2147483647}},
      {"text",
       SNMP_VALUE_OCTETS,
       "Profile 1",
       {.kind = ValueKind::kOctetString, .bytes = "Profile 1"}},
      {"empty text", SNMP_VALUE_OCTETS, "", {.kind = ValueKind::kOctetString}},
      {"column", SNMP_VALUE_COLUMN, "ignored", {}},
      {"ip",
       SNMP_VALUE_IPADDRESS,
       "192.168.0.254",
       {.kind = ValueKind::kIpAddress, .bytes = std::string("\xC0\xA8\x00\xFE", 4)}},
  };
  // A fresh list per case lets each check see exactly one binding at index 0.
  for (const auto& c : cases) {
    CSnmp list;
    EXPECT_EQ(list.addValue(".1.3.6.1.4.1.171.1", c.type, c.value), 0) << c.name;
    ASSERT_EQ(list.bindings().size(), 1u) << c.name;
    EXPECT_EQ(list.bindings()[0].oid, (Oid{1, 3, 6, 1, 4, 1, 171, 1})) << c.name;
    EXPECT_EQ(list.bindings()[0].value, c.expected) << c.name;
  }
}

// The second binding uses the byte-count overload so its three zero bytes survive; text could not
// carry them.
TEST_F(SnmpSessionTest, BindingsGoOutInCallOrderWithTheSessionsCommunity) {
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_SET), 0);
  session.setCommunity("private");
  ASSERT_EQ(session.addValue("1.3.6.1.2", SNMP_VALUE_INTEGER, "5"), 0);
  const unsigned char map[] = {0x0F, 0x00, 0x00, 0x00};
  ASSERT_EQ(session.addValue("1.3.6.1.1", SNMP_VALUE_OCTETS, map, sizeof map), 0);
  (void)Send(session);

  // There is exactly one exchange, so both bindings went out in a single request, in the order
  // they were added.
  ASSERT_EQ(transport_->requests().size(), 1u);
  const Request& sent = transport_->requests()[0];
  EXPECT_EQ(transport_->addresses()[0], kAgent);
  EXPECT_EQ(sent.type, PduType::kSet);
  EXPECT_EQ(sent.community, "private");
  ASSERT_EQ(sent.bindings.size(), 2u);
  EXPECT_EQ(sent.bindings[0].oid, (Oid{1, 3, 6, 1, 2}));
  EXPECT_EQ(sent.bindings[1].value.bytes, std::string("\x0F\0\0\0", 4));
}

TEST_F(SnmpSessionTest, TheAgentAddressGoesOutInOneSpelling) {
  CSnmpV1 session(0);
  ASSERT_EQ(session.addValue("1.3.6.1.2", SNMP_VALUE_COLUMN, nullptr), 0);
  std::unique_ptr<CSnmp> response;
  (void)session.send("010.001.0.02", response, kTimeoutMs);
  ASSERT_EQ(transport_->addresses().size(), 1u);
  EXPECT_EQ(transport_->addresses()[0], "10.1.0.2");  // decimal, never octal
}

// A GETNEXT session sends each binding with a null value even though "5" was given.
TEST_F(SnmpSessionTest, ReadRequestsCarryNullValues) {
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_GETNEXT), 0);
  ASSERT_EQ(session.addValue("1.3.6.1.2", SNMP_VALUE_INTEGER, "5"), 0);
  (void)Send(session);
  ASSERT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(transport_->requests()[0].type, PduType::kGetNext);
  EXPECT_EQ(transport_->requests()[0].bindings[0].value, Value{});
}

// The byte overload with a null pointer and length 0 gives an empty octet string, not a null
// value.
TEST_F(SnmpSessionTest, OctetBytesKeepZeroBytes) {
  CSnmp list;
  const unsigned char bytes[] = {0x00, 0x80, 0x00, 0x01};
  ASSERT_EQ(list.addValue("1.3", SNMP_VALUE_OCTETS, bytes, sizeof bytes), 0);
  ASSERT_EQ(list.addValue("1.4", SNMP_VALUE_OCTETS, nullptr, 0), 0);
  EXPECT_EQ(list.bindings()[0].value.bytes, std::string("\x00\x80\x00\x01", 4));
  EXPECT_EQ(list.bindings()[1].value, (Value{.kind = ValueKind::kOctetString}));
}

TEST_F(SnmpSessionTest, NullValueNamesAColumn) {
  CSnmp list;
  EXPECT_EQ(list.addValue("1.3.6", SNMP_VALUE_COLUMN, nullptr), 0);
  EXPECT_EQ(list.bindings()[0].value, Value{});
}

struct RefusedCase {
  const char* name;
  std::string oid;
  int type;
  std::string value;
};

// Every case starts from one good binding. The refused addValue returns -1 and leaves the count at
// 1. After that, send returns -1 and nulls the response even though the list holds a good binding.
// Across all 13 cases nothing reaches the transport.
TEST_F(SnmpSessionTest, RefusedBindingAddsNothingAndTheListIsNeverSent) {
  const RefusedCase cases[] = {
      {"empty oid", "", SNMP_VALUE_INTEGER, "1"},
      {"named oid", "iso.3.6", SNMP_VALUE_INTEGER, "1"},
      {"oid with blank", "1.3.6.1 ", SNMP_VALUE_INTEGER, "1"},
      {"unknown type 0", "1.3", 0, "1"},
      {"unknown type 3", "1.3", 3, "1"},
      {"integer empty", "1.3", SNMP_VALUE_INTEGER, ""},
      {"integer word", "1.3", SNMP_VALUE_INTEGER, "five"},
      {"integer too big", "1.3", SNMP_VALUE_INTEGER, "2147483648"},
      {"integer fraction", "1.3", SNMP_VALUE_INTEGER, "1.5"},
      {"integer blank", "1.3", SNMP_VALUE_INTEGER, " 1"},
      {"ip short", "1.3", SNMP_VALUE_IPADDRESS, "10.1.1"},
      {"ip name", "1.3", SNMP_VALUE_IPADDRESS, "switch.example"},
      {"ip byte", "1.3", SNMP_VALUE_IPADDRESS, "10.1.1.300"},
  };
  for (const auto& c : cases) {
    CSnmpV1 session(0);
    ASSERT_EQ(session.setType(SNMP_TYPE_SET), 0);
    ASSERT_EQ(session.addValue("1.3.6.1.1", SNMP_VALUE_INTEGER, "1"), 0);
    EXPECT_EQ(session.addValue(c.oid, c.type, c.value), -1) << c.name;
    EXPECT_EQ(session.getVarBindCount(), 1) << c.name;

    // The response is pre-filled so the test can see send reset it to null.
    auto response = std::make_unique<CSnmp>();
    EXPECT_EQ(session.send(kAgent, response, kTimeoutMs), -1) << c.name;
    EXPECT_EQ(response, nullptr) << c.name;
  }
  EXPECT_TRUE(transport_->requests().empty());
}

// Refused byte-form calls: an integer type, a negative length, a null pointer with a nonzero
// length, and an OID that is not dotted numbers. None of them adds a binding.
TEST_F(SnmpSessionTest, RefusedByteBindings) {
  CSnmp list;
  const unsigned char bytes[] = {1, 2};
  EXPECT_EQ(list.addValue("1.3", SNMP_VALUE_INTEGER, bytes, sizeof bytes), -1);
  EXPECT_EQ(list.addValue("1.3", SNMP_VALUE_OCTETS, bytes, -1), -1);
  EXPECT_EQ(list.addValue("1.3", SNMP_VALUE_OCTETS, nullptr, 2), -1);
  EXPECT_EQ(list.addValue("x", SNMP_VALUE_OCTETS, bytes, sizeof bytes), -1);
  EXPECT_EQ(list.getVarBindCount(), 0);
}

// clearVarBindList drops the refusal along with the bindings. As the previous test shows, a
// refused list is otherwise never sent, even with good bindings.
TEST_F(SnmpSessionTest, ClearingTheListForgetsARefusal) {
  CSnmpV1 session(0);
  EXPECT_EQ(session.addValue("1.3", SNMP_VALUE_INTEGER, "x"), -1);
  session.clearVarBindList();
  ASSERT_EQ(session.addValue("1.3", SNMP_VALUE_INTEGER, "1"), 0);
  (void)Send(session);
  EXPECT_EQ(transport_->requests().size(), 1u);
}

// An empty list fails before any address is considered. Names, short or padded addresses, IPv6 and
// ports are all refused, and the transport is never called.
TEST_F(SnmpSessionTest, NothingIsSentToAnAddressThatIsNotDottedIpv4OrForAnEmptyList) {
  CSnmpV1 session(0);
  std::unique_ptr<CSnmp> response;
  EXPECT_EQ(session.send(kAgent, response, kTimeoutMs), -1);
  ASSERT_EQ(session.addValue("1.3", SNMP_VALUE_COLUMN, nullptr), 0);
  for (const char* address : {"", "switch.example", "10.1.1", "10.1.1.1 ", "::1", "10.1.1.1:161"})
    EXPECT_EQ(session.send(address, response, kTimeoutMs), -1) << address;
  EXPECT_TRUE(transport_->requests().empty());
}

// A new session starts as GET. Each refused code returns -1 and leaves the earlier SET in place.
TEST_F(SnmpSessionTest, SetTypeTakesOnlyGetWalkAndSet) {
  CSnmpV1 session(0);
  EXPECT_EQ(session.type(), SNMP_TYPE_GET);
  EXPECT_EQ(session.setType(SNMP_TYPE_SET), 0);
  for (int type : {-1, 2, 4, 0xA3})
    EXPECT_EQ(session.setType(type), -1);
  EXPECT_EQ(session.type(), SNMP_TYPE_SET);
}

// With an empty script the exchange yields nothing, so send returns -1 and replaces the pre-filled
// response with null.
TEST_F(SnmpSessionTest, NoAnswerLeavesTheResponseNull) {
  CSnmpV1 session(0);
  ASSERT_EQ(session.addValue("1.3", SNMP_VALUE_COLUMN, nullptr), 0);
  auto response = std::make_unique<CSnmp>();
  EXPECT_EQ(session.send(kAgent, response, kTimeoutMs), -1);
  EXPECT_EQ(response, nullptr);
}

// A Get or Set answer must name the asked OIDs in order, with an error
// status or without: anything else answers another question.
TEST_F(SnmpSessionTest, AnAnswerNotNamingTheAskedOidsInOrderIsNone) {
  // These two bindings are what every session below asks for, and what an answer must echo.
  const VarBind save{{1, 3, 6, 1, 4, 1, 171, 12, 1, 2, 6, 0},
                     {.kind = ValueKind::kInteger, .number = 5}};
  const VarBind map{{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 2, 1},
                    {.kind = ValueKind::kOctetString, .bytes = "\x80"}};
  // other differs from map only in its last arc, 1 becoming 2.
  VarBind other = map;
  other.oid.back() = 2;
  struct WrongAnswer {
    const char* name;
    std::vector<VarBind> bindings;
  };
  const WrongAnswer answers[] = {
      {"no bindings", {}},        {"fewer", {save}},
      {"more", {save, map, map}}, {"another object", {save, other}},
      {"reordered", {map, save}},
  };
  // This runs 2 types × 5 answers × 2 statuses = 20 sends, each consuming one scripted answer. An
  // error status never makes a mismatched answer acceptable.
  for (const int type : {SNMP_TYPE_GET, SNMP_TYPE_SET}) {
    for (const auto& answer : answers) {
      for (const long status : {kNoError, kBadValue}) {
        transport_->Then(Response{.errorStatus = status, .bindings = answer.bindings});
        CSnmpV1 session(0);
        ASSERT_EQ(session.setType(type), 0);
        session.setCommunity("private");
        // FormatOid gives the text form addValue takes, so the sent OIDs equal save.oid and
        // map.oid.
        ASSERT_EQ(session.addValue(FormatOid(save.oid), SNMP_VALUE_INTEGER, "5"), 0);
        ASSERT_EQ(session.addValue(FormatOid(map.oid), SNMP_VALUE_OCTETS, "\x80"), 0);
        EXPECT_EQ(Send(session), nullptr) << answer.name << " " << type << " " << status;
        EXPECT_EQ(sendResult_, -1) << answer.name;
      }
    }
  }
  // The same objects in the same order, whatever their values: an answer.
  transport_->Then(Response{.bindings = {save, map}});
  // The values set here (7 and 0x01) differ from the answer's (5 and 0x80); only the OIDs and
  // their order decide acceptance.
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_SET), 0);
  ASSERT_EQ(session.addValue(FormatOid(save.oid), SNMP_VALUE_INTEGER, "7"), 0);
  ASSERT_EQ(session.addValue(FormatOid(map.oid), SNMP_VALUE_OCTETS, "\x01"), 0);
  EXPECT_NE(Send(session), nullptr);
}

TEST_F(SnmpSessionTest, ResponsesReadAsThePagesExpect) {
  // The scripted answer covers every value kind and carries error status kBadValue at index 2.
  transport_->Then(Response{
      .errorStatus = kBadValue,
      .errorIndex = 2,
      .bindings = {
          {{1, 1}, {.kind = ValueKind::kInteger, .number = -7}},
          {{1, 2}, {.kind = ValueKind::kCounter, .number = 4294967295}},
          {{1, 3}, {.kind = ValueKind::kGauge, .number = 12}},
          {{1, 4}, {.kind = ValueKind::kTimeTicks, .number = 360000}},
          {{1, 5}, {.kind = ValueKind::kIpAddress, .bytes = std::string("\x0A\x00\x00\x01", 4)}},
          {{1, 6}, {.kind = ValueKind::kOctetString, .bytes = std::string("\x80\x00\x00\x01", 4)}},
          {{1, 7}, {.kind = ValueKind::kObjectId, .bytes = "1.3.6.1.4.1.171"}},
          {{1, 8}, {.kind = ValueKind::kOpaque, .bytes = std::string("\x9F\x78", 2)}},
          {{1, 9}, {}},
      }});
  CSnmpV1 session(0);
  // Nine column bindings, 1.1 to 1.9, match the answer's OIDs in order, so the answer is accepted.
  for (int i = 1; i <= 9; ++i)
    ASSERT_EQ(session.addValue("1." + std::to_string(i), SNMP_VALUE_COLUMN, nullptr), 0);
  const auto response = Send(session);
  ASSERT_NE(response, nullptr);
  // An answer with an error status still counts: send returns 0, and the status is read from the
  // response.
  EXPECT_EQ(sendResult_, 0);

  int status = -1;
  int index = -1;
  EXPECT_EQ(response->getErrorStatus(status, index), 0);
  EXPECT_EQ(status, kBadValue);
  EXPECT_EQ(index, 2);
  ASSERT_EQ(response->getVarBindCount(), 9);

  // Each kind reads back as text: numbers in decimal (the counter up to 4294967295), the address
  // as dotted decimal, octets and opaque as their raw bytes, the object id as given, and null as
  // an empty string.
  const std::vector<std::string> expected = {"-7",
                                             "4294967295",
                                             "12",
                                             "360000",
                                             "10.0.0.1",
                                             std::string("\x80\x00\x00\x01", 4),
                                             "1.3.6.1.4.1.171",
                                             std::string("\x9F\x78", 2),
                                             ""};
  for (int i = 0; i < 9; ++i) {
    std::string value;
    std::string oid;
    EXPECT_EQ(response->getValue(i, value), 0);
    EXPECT_EQ(value, expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(response->getOid(i, oid), 0);
    EXPECT_EQ(oid, "1." + std::to_string(i + 1));
  }
  // An out-of-range index, past the end or negative, returns -1 and leaves the output string as it
  // was.
  std::string untouched = "kept";
  EXPECT_EQ(response->getValue(9, untouched), -1);
  EXPECT_EQ(response->getOid(-1, untouched), -1);
  EXPECT_EQ(untouched, "kept");
}

// A list built by the caller, never received from an agent, reports status 0 and index 0.
TEST_F(SnmpSessionTest, AListThatIsNoResponseHasNoErrorStatus) {
  CSnmp list;
  int status = -1;
  int index = -1;
  EXPECT_EQ(list.getErrorStatus(status, index), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace platform::snmp
