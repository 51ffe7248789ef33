// Table walks: one GETNEXT per row with every column, and the rules that
// end a walk, each of which must stop it for good.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/snmp/snmp.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/tests/scripted_transport.h"

namespace platform::snmp {
namespace {

constexpr int kTimeoutMs = 3000;
constexpr const char* kAgent = "10.1.1.1";
const Oid kPortColumn{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 1};
const Oid kMapColumn{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 2};

Oid Append(Oid oid, std::uint32_t arc) {
  oid.push_back(arc);
  return oid;
}

Value Integer(std::int64_t number) {
  return {.kind = ValueKind::kInteger, .number = number};
}

// A walk over the port and map columns, as the readers set one up.
struct Walk {
  Walk() {
    EXPECT_EQ(session.setType(SNMP_TYPE_GETNEXT), 0);
    session.setCommunity("public");
    EXPECT_EQ(session.addValue(FormatOid(kPortColumn), SNMP_VALUE_COLUMN, nullptr), 0);
    EXPECT_EQ(session.addValue(FormatOid(kMapColumn), SNMP_VALUE_COLUMN, nullptr), 0);
  }
  int Next() { return table.getNext(kAgent, row, kTimeoutMs); }

  CSnmpV1 session{0};
  CSnmpTable table{session};
  std::unique_ptr<CSnmp> row;
};

Response Row(std::uint32_t port) {
  return {.bindings = {{Append(kPortColumn, port), Integer(port)},
                       {Append(kMapColumn, port), Integer(0)}}};
}

class SnmpTableScriptTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedTransport> transport_ = std::make_shared<ScriptedTransport>();
  ScopedTransport scoped_{transport_};
};

TEST_F(SnmpTableScriptTest, EachGetNextCarriesEveryColumnFromTheLastRow) {
  transport_->Then(Row(1));
  transport_->Then(Row(2));
  Walk walk;
  ASSERT_EQ(walk.Next(), 0);
  ASSERT_EQ(walk.Next(), 0);
  std::string port;
  ASSERT_EQ(walk.row->getValue(0, port), 0);
  EXPECT_EQ(port, "2");

  const auto& sent = transport_->requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, PduType::kGetNext);
  EXPECT_EQ(sent[0].community, "public");
  EXPECT_EQ(sent[0].bindings[0].oid, kPortColumn);
  EXPECT_EQ(sent[0].bindings[1].oid, kMapColumn);
  EXPECT_EQ(sent[1].bindings[0].oid, Append(kPortColumn, 1));
  EXPECT_EQ(sent[1].bindings[1].oid, Append(kMapColumn, 1));
}

struct EndCase {
  const char* name;
  std::optional<Response> answer;
};

TEST_F(SnmpTableScriptTest, WalkEndsForGoodAtTheFirstAnswerThatIsNoNextRow) {
  Response leftColumn = Row(3);
  leftColumn.bindings[1].oid = Append(Oid{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 3}, 1);
  Response sameOid = Row(2);
  Response backwards = Row(1);
  Response oneColumnBack = Row(3);
  oneColumnBack.bindings[1].oid = Append(kMapColumn, 1);
  Response columnItself = Row(3);
  columnItself.bindings[0].oid = kPortColumn;
  Response errorStatus = Row(3);
  errorStatus.errorStatus = kNoSuchName;
  errorStatus.errorIndex = 1;
  Response missingBinding = Row(3);
  missingBinding.bindings.pop_back();
  Response misaligned = Row(3);
  misaligned.bindings[1].oid = Append(kMapColumn, 4);  // row 3's port with row 4's map
  Response longerIndex = Row(3);
  longerIndex.bindings[1].oid = Append(Append(kMapColumn, 3), 1);

  const EndCase cases[] = {
      {"binding left its column", leftColumn},   {"OID did not increase", sameOid},
      {"OID went backwards", backwards},         {"one column went backwards", oneColumnBack},
      {"the column itself", columnItself},       {"error status", errorStatus},
      {"a binding missing", missingBinding},     {"no answer", std::nullopt},
      {"columns of different rows", misaligned}, {"an index of another length", longerIndex},
  };
  for (const auto& c : cases) {
    auto transport = std::make_shared<ScriptedTransport>();
    ScopedTransport scoped(transport);
    transport->Then(Row(2));
    transport->Then(c.answer);
    transport->Then(Row(4));  // never asked for

    Walk walk;
    ASSERT_EQ(walk.Next(), 0) << c.name;
    EXPECT_NE(walk.Next(), 0) << c.name;
    EXPECT_EQ(walk.row, nullptr) << c.name;
    EXPECT_NE(walk.Next(), 0) << c.name;
    EXPECT_EQ(walk.row, nullptr) << c.name;
    EXPECT_EQ(transport->requests().size(), 2u) << c.name;
  }
}

// A walk takes at most its bound of rows; an agent that answers one more has
// not ended its table, and the walk says so.
TEST_F(SnmpTableScriptTest, AWalkEndsAfterItsBoundAndCountsAsOverrun) {
  constexpr std::size_t kBound = 3;
  for (const bool oneMore : {false, true}) {
    auto transport = std::make_shared<ScriptedTransport>();
    ScopedTransport scoped(transport);
    for (std::uint32_t port = 1; port <= kBound + (oneMore ? 1 : 0); ++port)
      transport->Then(Row(port));
    Walk walk;
    CSnmpTable bounded(walk.session, kBound);
    std::size_t rows = 0;
    std::unique_ptr<CSnmp> row;
    while (bounded.getNext(kAgent, row, kTimeoutMs) == 0)
      ++rows;
    EXPECT_EQ(rows, kBound) << oneMore;
    EXPECT_EQ(bounded.overran(), oneMore);
    EXPECT_EQ(transport->requests().size(), kBound + 1) << "no request past the bound";
  }
  EXPECT_EQ(kMaxWalkRows, 32768u);
}

TEST_F(SnmpTableScriptTest, ColumnsAreTakenWhenTheWalkStarts) {
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_GETNEXT), 0);
  CSnmpTable table(session);  // built before the columns, as the readers do
  session.clearVarBindList();
  ASSERT_EQ(session.addValue(FormatOid(kPortColumn), SNMP_VALUE_COLUMN, nullptr), 0);
  transport_->Then(Response{.bindings = {{Append(kPortColumn, 1), Integer(1)}}});
  std::unique_ptr<CSnmp> row;
  EXPECT_EQ(table.getNext(kAgent, row, kTimeoutMs), 0);
  ASSERT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(transport_->requests()[0].bindings[0].oid, kPortColumn);
}

TEST_F(SnmpTableScriptTest, NothingToWalkSendsNothing) {
  CSnmpV1 empty(0);
  ASSERT_EQ(empty.setType(SNMP_TYPE_GETNEXT), 0);
  CSnmpTable emptyTable(empty);
  CSnmpV1 writer(0);
  ASSERT_EQ(writer.setType(SNMP_TYPE_SET), 0);
  ASSERT_EQ(writer.addValue("1.3", SNMP_VALUE_COLUMN, nullptr), 0);
  CSnmpTable writerTable(writer);
  CSnmpV1 refused(0);
  ASSERT_EQ(refused.setType(SNMP_TYPE_GETNEXT), 0);
  ASSERT_EQ(refused.addValue("1.3", SNMP_VALUE_COLUMN, nullptr), 0);
  ASSERT_EQ(refused.addValue("1.3.x", SNMP_VALUE_COLUMN, nullptr), -1);
  CSnmpTable refusedTable(refused);

  std::unique_ptr<CSnmp> row;
  EXPECT_NE(emptyTable.getNext(kAgent, row, kTimeoutMs), 0);
  EXPECT_NE(writerTable.getNext(kAgent, row, kTimeoutMs), 0);
  EXPECT_NE(refusedTable.getNext(kAgent, row, kTimeoutMs), 0);
  EXPECT_NE(refusedTable.getNext("switch.example", row, kTimeoutMs), 0);
  EXPECT_TRUE(transport_->requests().empty());
}

// The same walker over the in-memory agent, whose table ends in the ways a
// switch's does.
class SnmpTableAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::uint32_t port = 1; port <= 3; ++port) {
      switch_.Put(Append(kPortColumn, port), Integer(port));
      switch_.Put(Append(kMapColumn, port), {.kind = ValueKind::kOctetString,
                                             .bytes = std::string("\x80\0\0", 3) + char(port)});
    }
  }

  std::vector<std::string> WalkMaps() {
    Walk walk;
    std::vector<std::string> maps;
    while (walk.Next() == 0) {
      std::string map;
      EXPECT_EQ(walk.row->getValue(1, map), 0);
      maps.push_back(map);
    }
    return maps;
  }

  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  ScopedTransport scoped_{agent_};
  MemorySwitch& switch_ = agent_->AddSwitch(kAgent);
};

TEST_F(SnmpTableAgentTest, WalkReadsEveryRowAndStopsAfterTheTable) {
  switch_.Put({1, 3, 6, 1, 4, 1, 171, 15, 0}, Integer(9));  // the next table
  const auto maps = WalkMaps();
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[2], std::string("\x80\0\0\x03", 4));
  EXPECT_EQ(switch_.RequestCount(), 4);
}

TEST_F(SnmpTableAgentTest, NoSuchNamePastTheLastObjectEndsTheWalk) {
  const auto maps = WalkMaps();
  EXPECT_EQ(maps.size(), 3u);
  EXPECT_EQ(switch_.RequestCount(), 4);
}

TEST_F(SnmpTableAgentTest, SilentSwitchEndsTheWalkAtOnce) {
  switch_.SetSilent(true);
  EXPECT_TRUE(WalkMaps().empty());
  EXPECT_EQ(switch_.RequestCount(), 1);
}

TEST_F(SnmpTableAgentTest, ScalarReadIsOneGetRequest) {
  switch_.Put({1, 3, 6, 1, 4, 1, 171, 12, 1, 2, 6, 0}, Integer(5));
  switch_.Put({1, 3, 6, 1, 2, 1, 1, 5, 0},
              {.kind = ValueKind::kOctetString, .bytes = "Switch One"});
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_GET), 0);
  session.setCommunity("public");
  CSnmpTable table(session);
  ASSERT_EQ(session.addValue("1.3.6.1.2.1.1.5.0", SNMP_VALUE_COLUMN, nullptr), 0);
  ASSERT_EQ(session.addValue("1.3.6.1.4.1.171.12.1.2.6.0", SNMP_VALUE_COLUMN, nullptr), 0);

  std::unique_ptr<CSnmp> row;
  ASSERT_EQ(table.getNext(kAgent, row, kTimeoutMs), 0);
  std::string name;
  std::string save;
  EXPECT_EQ(row->getValue(0, name), 0);
  EXPECT_EQ(row->getValue(1, save), 0);
  EXPECT_EQ(name, "Switch One");
  EXPECT_EQ(save, "5");
  EXPECT_NE(table.getNext(kAgent, row, kTimeoutMs), 0);
  EXPECT_EQ(row, nullptr);
  EXPECT_EQ(switch_.RequestCount(), 1);
}

// RFC 1157 has the agent echo the asked objects in order; an answer naming
// anything else is none.
TEST_F(SnmpTableScriptTest, ScalarReadTakesOnlyAnAnswerNamingTheAskedObjectsInOrder) {
  const Oid kName{1, 3, 6, 1, 2, 1, 1, 5, 0};
  const Oid kSave{1, 3, 6, 1, 4, 1, 171, 12, 1, 2, 6, 0};
  const VarBind name{kName, {.kind = ValueKind::kOctetString, .bytes = "core-1"}};
  const VarBind save{kSave, Integer(0)};
  const VarBind other{Append(kSave, 1), Integer(0)};
  const EndCase cases[] = {
      {"reordered", Response{.bindings = {save, name}}},
      {"another object", Response{.bindings = {name, other}}},
      {"one missing", Response{.bindings = {name}}},
      {"one more", Response{.bindings = {name, save, save}}},
      {"none", Response{}},
  };
  for (const auto& c : cases) {
    auto transport = std::make_shared<ScriptedTransport>();
    ScopedTransport scoped(transport);
    transport->Then(c.answer);
    CSnmpV1 session(0);
    session.setCommunity("public");
    ASSERT_EQ(session.addValue(FormatOid(kName), SNMP_VALUE_COLUMN, nullptr), 0);
    ASSERT_EQ(session.addValue(FormatOid(kSave), SNMP_VALUE_COLUMN, nullptr), 0);
    CSnmpTable table(session);
    std::unique_ptr<CSnmp> row;
    EXPECT_NE(table.getNext(kAgent, row, kTimeoutMs), 0) << c.name;
    EXPECT_EQ(row, nullptr) << c.name;
  }
}

TEST_F(SnmpTableAgentTest, ScalarReadOfAMissingObjectGivesNoRow) {
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_GET), 0);
  session.setCommunity("public");
  CSnmpTable table(session);
  ASSERT_EQ(session.addValue("1.3.6.1.2.1.1.5.0", SNMP_VALUE_COLUMN, nullptr), 0);
  std::unique_ptr<CSnmp> row;
  EXPECT_NE(table.getNext(kAgent, row, kTimeoutMs), 0);
  EXPECT_EQ(row, nullptr);
}

}  // namespace
}  // namespace platform::snmp
