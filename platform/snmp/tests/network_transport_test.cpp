// The network transport against loopback agents of our own: values survive
// the wire both ways, only the agent's own answer is taken (never one queued
// in advance for a request id that could be guessed), and threads exchange at
// once without mixing their answers.
#include "platform/snmp/network_transport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/snmp/snmp.h"
#include "platform/snmp/tests/echo_agent.h"
#include "testing/switches/hostile_agent.h"
#include "testing/switches/simulated_switch.h"

namespace platform::snmp {
namespace {

constexpr auto kTimeout = std::chrono::milliseconds(3000);
constexpr const char* kAgent = "127.0.0.1";

class NetworkTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = testing_switches::FreeSwitchPort({kAgent});
    ASSERT_NE(port_, 0);
    SetAgentPort(port_);
  }
  void TearDown() override { SetAgentPort(0); }

  std::uint16_t port_ = 0;
  NetworkTransport transport_;
};

TEST_F(NetworkTransportTest, EveryValueKindSurvivesTheWire) {
  EchoAgent agent(port_);
  ASSERT_TRUE(agent.ok());
  const Request request{
      .type = PduType::kSet,
      .community = "private",
      .bindings = {
          {{1, 3, 6, 1, 1}, {.kind = ValueKind::kInteger, .number = -2147483647 - 1}},
          {{1, 3, 6, 1, 2},
           {.kind = ValueKind::kOctetString, .bytes = std::string("\0\x80\0\x01", 4)}},
          {{1, 3, 6, 1, 3}, {.kind = ValueKind::kOctetString}},
          {{1, 3, 6, 1, 4},
           {.kind = ValueKind::kIpAddress, .bytes = std::string("\x0A\0\0\xFE", 4)}},
          {{1, 3, 6, 1, 5}, {.kind = ValueKind::kObjectId, .bytes = "1.3.6.1.4.1.171.4294967295"}},
          {{1, 3, 6, 1, 6}, {.kind = ValueKind::kCounter, .number = 4294967295}},
          {{1, 3, 6, 1, 7}, {.kind = ValueKind::kGauge, .number = 7}},
          {{1, 3, 6, 1, 8}, {.kind = ValueKind::kTimeTicks, .number = 100}},
          {{1, 3, 6, 1, 9}, {.kind = ValueKind::kOpaque, .bytes = "\x9F\x78"}},
          {{1, 3, 6, 1, 4294967295u}, {}},
      }};
  const auto answer = transport_.Exchange(kAgent, request, kTimeout);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoError);
  EXPECT_EQ(answer->bindings, request.bindings);
}

// A forged answer (genErr) comes first, to a read and to a write; the
// agent's own answer follows it.
TEST_F(NetworkTransportTest, OnlyTheAgentsOwnAnswerIsTaken) {
  const Request read{
      .type = PduType::kGet, .community = "public", .bindings = {{.oid = {1, 3, 6}}}};
  const Request write{
      .type = PduType::kSet,
      .community = "private",
      .bindings = {{.oid = {1, 3, 6, 1}, .value = {.kind = ValueKind::kInteger, .number = 5}}}};
  for (const auto forgery :
       {EchoAgent::Forgery::kFromOtherPort, EchoAgent::Forgery::kOtherRequestId,
        EchoAgent::Forgery::kOtherCommunity}) {
    EchoAgent agent(port_, forgery);
    ASSERT_TRUE(agent.ok());
    for (const Request& request : {read, write}) {
      const auto answer = transport_.Exchange(kAgent, request, kTimeout);
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->errorStatus, kNoError) << static_cast<int>(forgery);
    }
  }
}

// A session that timed out still waits for its request; its late answer
// must not meet a later exchange.
TEST_F(NetworkTransportTest, LateAnswerNeverReachesTheNextExchange) {
  constexpr auto kShortTimeout = std::chrono::milliseconds(100);
  constexpr auto kLateBy = std::chrono::milliseconds(300);
  EchoAgent agent(port_, EchoAgent::Forgery::kNone, kLateBy);
  ASSERT_TRUE(agent.ok());
  const Request first{.community = "public", .bindings = {{.oid = {1, 3, 6, 1}}}};
  const Request second{.community = "public", .bindings = {{.oid = {1, 3, 6, 2}}}};
  EXPECT_FALSE(transport_.Exchange(kAgent, first, kShortTimeout));
  const auto answer = transport_.Exchange(kAgent, second, kTimeout);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->bindings, second.bindings);
}

TEST_F(NetworkTransportTest, NothingIsSentForANameOrAnEmptyList) {
  EchoAgent agent(port_);
  ASSERT_TRUE(agent.ok());
  EXPECT_FALSE(transport_.Exchange("localhost", {.bindings = {{.oid = {1, 3}}}}, kTimeout));
  EXPECT_FALSE(transport_.Exchange(kAgent, {.community = "public"}, kTimeout));
  // The agent is still there: a real request is answered.
  EXPECT_TRUE(transport_.Exchange(kAgent, {.bindings = {{.oid = {1, 3}}}}, kTimeout));
  EXPECT_EQ(agent.received(), 1);
}

// An address part with a leading zero is read as decimal, and the datagram
// goes to that address (not to the octal reading of the part).
TEST_F(NetworkTransportTest, LeadingZerosAddressTheAgentTheyName) {
  constexpr const char* kDecimalAgent = "127.0.0.10";  // "127.0.0.010" read as octal: 127.0.0.8
  const std::uint16_t port = testing_switches::FreeSwitchPort({kDecimalAgent});
  ASSERT_NE(port, 0);
  SetAgentPort(port);
  EchoAgent agent(port, EchoAgent::Forgery::kNone, {}, kDecimalAgent);
  ASSERT_TRUE(agent.ok());
  const Request request{.community = "public", .bindings = {{.oid = {1, 3, 6}}}};
  const auto answer = transport_.Exchange("127.0.0.010", request, kTimeout);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->bindings, request.bindings);
  EXPECT_EQ(agent.received(), 1);
}

// Readers and the UI thread send at the same time; each gets its own answer.
TEST_F(NetworkTransportTest, ThreadsExchangeAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kRequestsEach = 25;
  EchoAgent agent(port_);
  ASSERT_TRUE(agent.ok());
  std::vector<int> matched(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&matched, t] {
      for (int i = 0; i < kRequestsEach; ++i) {
        CSnmpV1 session(0);
        (void)session.setType(SNMP_TYPE_SET);
        session.setCommunity("private");
        const std::string oid = "1.3.6.1." + std::to_string(t) + "." + std::to_string(i);
        (void)session.addValue(oid, SNMP_VALUE_INTEGER, std::to_string(i));
        std::unique_ptr<CSnmp> response;
        std::string answeredOid;
        std::string value;
        if (session.send(kAgent, response, 3000) == 0 && response->getOid(0, answeredOid) == 0 &&
            response->getValue(0, value) == 0 && answeredOid == oid && value == std::to_string(i))
          ++matched[static_cast<std::size_t>(t)];
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  for (int count : matched)
    EXPECT_EQ(count, kRequestsEach);
}

// The agent sends, after each answer, a forged one with the next request id.
// Ids that a test can predict show that the kept session's socket is emptied
// before the next request; the process's own ids are never predictable.
TEST_F(NetworkTransportTest, AnAnswerQueuedForTheNextRequestIsNeverTaken) {
  using testing_switches::HostileAnswer;
  const Oid kName{1, 3, 6, 1, 2, 1, 1, 5, 0};
  const Value kValue{.kind = ValueKind::kOctetString, .bytes = "core-1"};
  std::atomic<std::int32_t> nextId{1000};
  NetworkTransport predictable(0, [&]() -> std::optional<std::int32_t> { return nextId++; });
  for (Transport* transport :
       {static_cast<Transport*>(&predictable), static_cast<Transport*>(&transport_)}) {
    testing_switches::HostileAgent agent(kAgent, port_, HostileAnswer::kQueuedNextId);
    ASSERT_TRUE(agent.ok());
    agent.objects().Put(kName, kValue);
    const Request read{.community = "public", .bindings = {{.oid = kName}}};
    for (int forged = 0; forged < 3; ++forged) {
      const auto answer = transport->Exchange(kAgent, read, kTimeout);
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->bindings, (std::vector<VarBind>{{kName, kValue}}));
      ASSERT_TRUE(agent.WaitForForgeries(forged + 1, kTimeout));
    }
  }
}

// A column that never ends: the walker stops at its bound and says so.
TEST_F(NetworkTransportTest, AWalkOfAnEndlessColumnEndsAtItsBound) {
  constexpr std::size_t kBound = 50;
  testing_switches::HostileAgent agent(kAgent, port_,
                                       testing_switches::HostileAnswer::kEndlessColumn);
  ASSERT_TRUE(agent.ok());
  const Oid kColumn{1, 3, 6, 1, 4, 1, 99, 1, 1};
  agent.objects().Put({1, 3, 6, 1, 4, 1, 99, 1, 1, 1}, {.kind = ValueKind::kInteger, .number = 1});
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_GETNEXT), 0);
  session.setCommunity("public");
  ASSERT_EQ(session.addValue(FormatOid(kColumn), SNMP_VALUE_COLUMN, nullptr), 0);
  CSnmpTable table(session, kBound);
  std::size_t rows = 0;
  std::unique_ptr<CSnmp> row;
  while (table.getNext(kAgent, row, 3000) == 0)
    ++rows;
  EXPECT_EQ(rows, kBound);
  EXPECT_TRUE(table.overran());
  EXPECT_EQ(agent.RequestCount(PduType::kGetNext), static_cast<int>(kBound) + 1);
}

TEST_F(NetworkTransportTest, RequestIdsDoNotFollowEachOther) {
  constexpr int kRequests = 8;
  testing_switches::HostileAgent agent(kAgent, port_, testing_switches::HostileAnswer::kHonest);
  ASSERT_TRUE(agent.ok());
  const Oid kName{1, 3, 6, 1, 2, 1, 1, 5, 0};
  agent.objects().Put(kName, {.kind = ValueKind::kOctetString, .bytes = "core-1"});
  for (int i = 0; i < kRequests; ++i) {
    ASSERT_TRUE(transport_.Exchange(kAgent, {.community = "public", .bindings = {{.oid = kName}}},
                                    kTimeout));
  }
  const std::vector<std::int32_t> ids = agent.RequestIds();
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(kRequests));
  for (std::size_t i = 1; i < ids.size(); ++i) {
    EXPECT_NE(static_cast<std::int64_t>(ids[i]) - ids[i - 1], 1) << i;
    EXPECT_GT(ids[i], 0) << i;
  }
}

// Numbers wider than their 32-bit fields, whose low 32 bits are the honest
// answer's: the library would take them for it. Each row says which of a
// GET, a GETNEXT and a SET of one INTEGER object is answered; the others
// end at once without an answer, and the SET reaches the switch all the same.
TEST_F(NetworkTransportTest, AnAnswerWithANumberWiderThanItsFieldIsNone) {
  using testing_switches::HostileAnswer;
  const Oid kSave{1, 3, 6, 1, 4, 1, 171, 12, 1, 2, 6, 0};
  const struct {
    HostileAnswer answer;
    bool get, getNext, set;
  } cases[] = {
      {HostileAnswer::kHonest, true, true, true},
      {HostileAnswer::kWideRequestId, false, false, false},
      {HostileAnswer::kWideErrorIndex, false, false, false},
      {HostileAnswer::kWideErrorStatus, true, true, false},
      {HostileAnswer::kWideInteger, false, false, true},
  };
  for (const auto& c : cases) {
    const char* name = testing_switches::NameOf(c.answer);
    testing_switches::HostileAgent agent(kAgent, port_, c.answer);
    ASSERT_TRUE(agent.ok());
    agent.objects().Put(kSave, {.kind = ValueKind::kInteger, .number = 3});
    const auto exchange = [&](PduType type, Oid oid, Value value) {
      return transport_.Exchange(kAgent,
                                 {.type = type,
                                  .community = type == PduType::kSet ? "private" : "public",
                                  .bindings = {{.oid = std::move(oid), .value = std::move(value)}}},
                                 kTimeout);
    };
    const auto get = exchange(PduType::kGet, kSave, {});
    const auto getNext = exchange(PduType::kGetNext, {1, 3, 6, 1, 4, 1, 171, 12}, {});
    const auto set = exchange(PduType::kSet, kSave, {.kind = ValueKind::kInteger, .number = 5});
    EXPECT_EQ(get.has_value(), c.get) << name;
    EXPECT_EQ(getNext.has_value(), c.getNext) << name;
    EXPECT_EQ(set.has_value(), c.set) << name;
    const std::vector<VarBind> read = {{kSave, {.kind = ValueKind::kInteger, .number = 3}}};
    if (get) {
      EXPECT_EQ(get->bindings, read) << name;
    }
    if (getNext) {
      EXPECT_EQ(getNext->bindings, read) << name;
    }
    if (set) {
      EXPECT_EQ(set->errorStatus, kNoError) << name;
    }
    ASSERT_EQ(agent.objects().SetLog().size(), 1u) << name;
    EXPECT_EQ(agent.RequestCount(PduType::kSet), 1) << name << ": sent once, never again";
  }
}

// The fake agents' own encoder, read back by the library.
TEST_F(NetworkTransportTest, EveryValueKindOfTheFakeAgentReadsBack) {
  testing_switches::HostileAgent agent(kAgent, port_, testing_switches::HostileAnswer::kHonest);
  ASSERT_TRUE(agent.ok());
  const std::vector<VarBind> objects = {
      {{1, 3, 6, 1, 1}, {.kind = ValueKind::kInteger, .number = -2147483647 - 1}},
      {{1, 3, 6, 1, 2}, {.kind = ValueKind::kInteger, .number = 128}},
      {{1, 3, 6, 1, 3}, {.kind = ValueKind::kOctetString, .bytes = std::string(300, '\xFF')}},
      {{1, 3, 6, 1, 4}, {.kind = ValueKind::kIpAddress, .bytes = std::string("\x0A\0\0\xFE", 4)}},
      {{1, 3, 6, 1, 5}, {.kind = ValueKind::kObjectId, .bytes = "1.3.6.1.4.1.171.4294967295"}},
      {{1, 3, 6, 1, 6}, {.kind = ValueKind::kCounter, .number = 4294967295}},
      {{1, 3, 6, 1, 7}, {.kind = ValueKind::kGauge, .number = 0}},
      {{1, 3, 6, 1, 8}, {.kind = ValueKind::kTimeTicks, .number = 100}},
      {{1, 3, 6, 1, 9}, {.kind = ValueKind::kOpaque, .bytes = "\x9F\x78"}},
      {{2, 999, 4294967295u}, {.kind = ValueKind::kOctetString}},
  };
  Request read{.community = "public"};
  for (const VarBind& object : objects) {
    agent.objects().Put(object.oid, object.value);
    read.bindings.push_back({.oid = object.oid});
  }
  const auto answer = transport_.Exchange(kAgent, read, kTimeout);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoError);
  EXPECT_EQ(answer->bindings, objects);
}

}  // namespace
}  // namespace platform::snmp
