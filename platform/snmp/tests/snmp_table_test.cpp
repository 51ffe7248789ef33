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
// The two columns share a prefix and differ in their last arc. Rows are indexed by the arcs
// appended after them.
const Oid kPortColumn{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 1};
const Oid kMapColumn{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 2};

// The OID is taken by value, so the caller's OID is left unchanged.
Oid Append(Oid oid, std::uint32_t arc) {
  oid.push_back(arc);
  return oid;
}

Value Integer(std::int64_t number) {
  return {.kind = ValueKind::kInteger, .number = number};
}

// A walk over the port and map columns, as the readers set one up.
struct Walk {
  // The constructor sets up a GETNEXT session with both columns as null bindings, port first,
  // which is the order every request and row follows.
  Walk() {
    EXPECT_EQ(session.setType(SNMP_TYPE_GETNEXT), 0);
    session.setCommunity("public");
    EXPECT_EQ(session.addValue(FormatOid(kPortColumn), SNMP_VALUE_COLUMN, nullptr), 0);
    EXPECT_EQ(session.addValue(FormatOid(kMapColumn), SNMP_VALUE_COLUMN, nullptr), 0);
  }
  // Each call asks the table for one more row and puts it in row. A return of 0 means a row was
  // read.
  int Next() { return table.getNext(kAgent, row, kTimeoutMs); }

  // session is declared before table because table is built from it.
  CSnmpV1 session{0};
  CSnmpTable table{session};
  std::unique_ptr<CSnmp> row;
};

// This builds an answer where both columns sit at index port: the port column holds port and the
// map column holds 0.
Response Row(std::uint32_t port) {
  return {.bindings = {{Append(kPortColumn, port), Integer(port)},
                       {Append(kMapColumn, port), Integer(0)}}};
}

class SnmpTableScriptTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedTransport> transport_ = std::make_shared<ScriptedTransport>();
  ScopedTransport scoped_{transport_};
};

// The second request starts from the first row's instances (port.1, map.1), not from the bare
// columns again.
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

// answer is the reply to a walk's second request, and tableEnd is what reachedEnd must report
// after it.
struct EndCase {
  const char* name;
  std::optional<Response> answer;
  bool tableEnd;  // the agent showed the table's end (reachedEnd)
};

TEST_F(SnmpTableScriptTest, WalkEndsForGoodAtTheFirstAnswerThatIsNoNextRow) {
  const Oid kAfterTable{1, 3, 6, 1, 4, 1, 171, 14, 1, 1, 3, 1};
  // The port column's next OID is already in the map column, and the map column's is past the
  // table, so every column has left the table: that is its end.
  Response everyColumnLeft = Row(3);
  everyColumnLeft.bindings[0].oid = Append(kMapColumn, 1);
  everyColumnLeft.bindings[1].oid = kAfterTable;
  Response beforeItsCursor = Row(3);
  // This moves the second binding back into the port column, which lies before map.2, the OID that
  // was asked.
  beforeItsCursor.bindings[1].oid = Append(kPortColumn, 9);  // lies before map.2
  // Row(2) repeats the first answer, so the answer names the very OIDs that were asked, with no
  // progress.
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

  const EndCase cases[] = {
      {"every column left", everyColumnLeft, true},
      {"a binding before what was asked", beforeItsCursor, false},
      {"OID did not increase", sameOid, false},
      {"OID went backwards", backwards, false},
      {"one column went backwards", oneColumnBack, false},
      {"the column itself", columnItself, false},
      {"noSuchName past the agent's last object", errorStatus, true},
      {"a binding missing", missingBinding, false},
      {"no answer", std::nullopt, false},
  };
  // Each case gets its own transport. Row(2) gives the first row, the case answers the second
  // request, and Row(4) must stay unread. After the ending answer, further Next calls send nothing
  // and keep row null, so exactly two requests go out. Only the two end cases set reachedEnd.
  for (const auto& c : cases) {
    auto transport = std::make_shared<ScriptedTransport>();
    ScopedTransport scoped(transport);
    transport->Then(Row(2));
    transport->Then(c.answer);
    transport->Then(Row(4));  // never asked for

    Walk walk;
    ASSERT_EQ(walk.Next(), 0) << c.name;
    EXPECT_FALSE(walk.table.reachedEnd()) << c.name;
    EXPECT_NE(walk.Next(), 0) << c.name;
    EXPECT_EQ(walk.table.reachedEnd(), c.tableEnd) << c.name;
    EXPECT_EQ(walk.row, nullptr) << c.name;
    EXPECT_NE(walk.Next(), 0) << c.name;
    EXPECT_EQ(walk.row, nullptr) << c.name;
    EXPECT_EQ(transport->requests().size(), 2u) << c.name;
  }
}

// A row's values and where they come from, as text: the row's index (the
// arcs after the first column), then per column its value or "-" when the
// column has none in the row. A binding that does not name its column's
// instance in the row shows as "mixed".
std::vector<std::string> RowText(const CSnmp& row, const std::vector<Oid>& columns) {
  const auto& bindings = row.bindings();
  // A count mismatch, or a first binding outside its column, gives "mixed" before the index is
  // sliced out, so the slice below never runs past the OID.
  if (bindings.size() != columns.size() || !IsBelow(bindings[0].oid, columns[0]))
    return {"mixed"};
  // The index is the arcs after the first column: port column plus {3} gives index {3}, shown as
  // "3".
  const Oid index(bindings[0].oid.begin() + static_cast<std::ptrdiff_t>(columns[0].size()),
                  bindings[0].oid.end());
  std::vector<std::string> text = {FormatOid(index)};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The expected OID is the column plus the row's index. A binding naming any other OID shows
    // "mixed" instead of its value.
    Oid instance = columns[i];
    instance.insert(instance.end(), index.begin(), index.end());
    std::string value;
    (void)row.getValue(static_cast<int>(i), value);
    text.push_back(bindings[i].oid != instance                  ? "mixed"
                   : bindings[i].value.kind == ValueKind::kNull ? "-"
                                                                : value);
  }
  return text;
}

using RowTexts = std::vector<std::vector<std::string>>;

// Columns that run ahead of each other: every row holds only the values of
// its own index, and the next request asks every column from that row.
TEST_F(SnmpTableScriptTest, ColumnsThatRunAheadNeverMixRows) {
  // Each answer puts the port and map columns at separate indexes, so one column can run ahead of
  // the other.
  const auto answer = [](std::uint32_t port, std::uint32_t map) {
    return Response{.bindings = {{Append(kPortColumn, port), Integer(port)},
                                 {Append(kMapColumn, map), Integer(100 + map)}}};
  };
  // Traced: answer (1,1) gives row 1 with both values. (2,4) gives row 2, with map empty since 4
  // is not 2. (3,4) gives row 3. (5,4) gives row 4 with only the map value. (5,5) gives row 5. The
  // last answer has every column outside the table and ends the walk. Each row takes the smallest
  // index in the answer; a column at a larger index shows as empty.
  transport_->Then(answer(1, 1));
  transport_->Then(answer(2, 4));
  transport_->Then(answer(3, 4));
  transport_->Then(answer(5, 4));
  transport_->Then(answer(5, 5));
  transport_->Then(Response{.bindings = {{Append(kMapColumn, 1), Integer(0)},
                                         {{1, 3, 6, 1, 4, 1, 171, 15, 0}, Integer(0)}}});
  Walk walk;
  RowTexts rows;
  while (walk.Next() == 0)
    rows.push_back(RowText(*walk.row, {kPortColumn, kMapColumn}));
  EXPECT_EQ(rows, (RowTexts{{"1", "1", "101"},
                            {"2", "2", "-"},
                            {"3", "3", "-"},
                            {"4", "-", "104"},
                            {"5", "5", "105"}}));
  // Where each request asked both columns from: the columns themselves, then
  // each row's index.
  std::vector<Oid> askedFrom;
  // Each request must ask both columns from the same index, the last row's.
  for (const Request& request : transport_->requests()) {
    ASSERT_EQ(request.bindings.size(), 2u);
    const Oid& port = request.bindings[0].oid;
    const Oid& map = request.bindings[1].oid;
    const Oid index(port.begin() + static_cast<std::ptrdiff_t>(kPortColumn.size()), port.end());
    EXPECT_EQ(Oid(map.begin() + static_cast<std::ptrdiff_t>(kMapColumn.size()), map.end()), index);
    askedFrom.push_back(index);
  }
  // Six requests go out: the first from the bare columns (empty index), then one from each of the
  // five rows.
  EXPECT_EQ(askedFrom, (std::vector<Oid>{{}, {1}, {2}, {3}, {4}, {5}}));
}

// A walk takes at most its bound of rows; an agent that answers one more has
// not ended its table, and the walk says so.
TEST_F(SnmpTableScriptTest, AWalkEndsAfterItsBoundAndCountsAsOverrun) {
  // Each pass scripts either exactly the bound of 3 rows or one row more, and expects 3 rows
  // either way.
  constexpr std::size_t kBound = 3;
  for (const bool oneMore : {false, true}) {
    auto transport = std::make_shared<ScriptedTransport>();
    ScopedTransport scoped(transport);
    for (std::uint32_t port = 1; port <= kBound + (oneMore ? 1 : 0); ++port)
      transport->Then(Row(port));
    Walk walk;
    // bounded walks walk.session's two columns with a bound of 3; walk.table is not used here.
    CSnmpTable bounded(walk.session, kBound);
    std::size_t rows = 0;
    std::unique_ptr<CSnmp> row;
    while (bounded.getNext(kAgent, row, kTimeoutMs) == 0)
      ++rows;
    EXPECT_EQ(rows, kBound) << oneMore;
    EXPECT_EQ(bounded.overran(), oneMore);
    if (oneMore) {
      EXPECT_FALSE(bounded.reachedEnd()) << "an overrun table did not end";
    }
    // Both passes send 4 requests. Without a fourth row, the fourth request gets no answer. With
    // one, the fourth answer is that extra row, which marks the overrun but is not returned.
    EXPECT_EQ(transport->requests().size(), kBound + 1) << "no request past the bound";
  }
  // This is the bound a table gets when none is given.
  EXPECT_EQ(kMaxWalkRows, 32768u);
}

// The table is built while the list is empty. The column added afterwards is still walked, because
// the columns are read at the first getNext.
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

// Three sessions cannot walk: one with an empty list, one of SET type, and one holding a refused
// binding. A bad address fails too, and no request goes out in any case.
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
      // There are three rows; each map value is four octet bytes whose last byte is the port
      // number.
      switch_.Put(Append(kPortColumn, port), Integer(port));
      switch_.Put(Append(kMapColumn, port), {.kind = ValueKind::kOctetString,
                                             .bytes = std::string("\x80\0\0", 3) + char(port)});
    }
  }

  // The loop collects the map column (binding 1) of every row until Next fails.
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

  // agent_ is declared before scoped_ and switch_, which are both built from it in declaration
  // order.
  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  ScopedTransport scoped_{agent_};
  MemorySwitch& switch_ = agent_->AddSwitch(kAgent);
};

TEST_F(SnmpTableAgentTest, WalkReadsEveryRowAndStopsAfterTheTable) {
  // The object after the table answers the fourth GETNEXT and ends the walk, so 3 rows take 4
  // requests.
  switch_.Put({1, 3, 6, 1, 4, 1, 171, 15, 0}, Integer(9));  // the next table
  const auto maps = WalkMaps();
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[2], std::string("\x80\0\0\x03", 4));
  EXPECT_EQ(switch_.RequestCount(), 4);
}

// Sparse tables, walked whole: a row that lacks a column is listed with
// that cell empty, and the rows after it follow.
TEST(SnmpTableSparseTest, ARowThatLacksAColumnIsListedWithThatCellEmpty) {
  // Three columns of one table. Each case below says which indexes each column holds and the rows
  // expected.
  const Oid kA{1, 3, 6, 1, 4, 1, 171, 20, 1, 1};
  const Oid kB{1, 3, 6, 1, 4, 1, 171, 20, 1, 2};
  const Oid kC{1, 3, 6, 1, 4, 1, 171, 20, 1, 3};
  using Indexes = std::vector<Oid>;
  const struct {
    const char* name;
    Indexes a, b, c;
    RowTexts rows;
  } cases[] = {
      {"rules 1.1 to 1.5, 1.3 without its last column",
       {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}},
       {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}},
       {{1, 1}, {1, 2}, {1, 4}, {1, 5}},
       {{"1.1", "a1.1", "b1.1", "c1.1"},
        {"1.2", "a1.2", "b1.2", "c1.2"},
        {"1.3", "a1.3", "b1.3", "-"},
        {"1.4", "a1.4", "b1.4", "c1.4"},
        {"1.5", "a1.5", "b1.5", "c1.5"}}},
      {"a row without its first column",
       {{1}, {3}},
       {{1}, {2}, {3}},
       {{1}, {2}, {3}},
       {{"1", "a1", "b1", "c1"}, {"2", "-", "b2", "c2"}, {"3", "a3", "b3", "c3"}}},
      {"a column that ends early",
       {{1}, {2}, {3}},
       {{1}},
       {{1}, {2}, {3}},
       {{"1", "a1", "b1", "c1"}, {"2", "a2", "-", "c2"}, {"3", "a3", "-", "c3"}}},
      {"an empty column",
       {{1}, {2}},
       {},
       {{1}, {2}},
       {{"1", "a1", "-", "c1"}, {"2", "a2", "-", "c2"}}},
      {"columns that share no row",
       {{1}, {4}},
       {{2}},
       {{3}},
       {{"1", "a1", "-", "-"},
        {"2", "-", "b2", "-"},
        {"3", "-", "-", "c3"},
        {"4", "a4", "-", "-"}}},
      {"indexes of different lengths",
       {{1}, {1, 1}, {2}},
       {{1, 1}},
       {{1}, {2}},
       {{"1", "a1", "-", "c1"}, {"1.1", "a1.1", "b1.1", "-"}, {"2", "a2", "-", "c2"}}},
  };
  // Each case gets its own agent. put writes column plus index with the text prefix plus the
  // index, for example kA at {1,3} holds "a1.3".
  for (const auto& c : cases) {
    auto agent = std::make_shared<MemoryAgent>();
    ScopedTransport scoped(agent);
    MemorySwitch& target = agent->AddSwitch(kAgent);
    const auto put = [&](const Oid& column, const Indexes& indexes, const char* prefix) {
      for (const Oid& index : indexes) {
        Oid oid = column;
        oid.insert(oid.end(), index.begin(), index.end());
        target.Put(oid, {.kind = ValueKind::kOctetString, .bytes = prefix + FormatOid(index)});
      }
    };
    put(kA, c.a, "a");
    put(kB, c.b, "b");
    put(kC, c.c, "c");
    // The object after the table makes the final GETNEXT carry every column past the table, which
    // ends the walk.
    target.Put({1, 3, 6, 1, 4, 1, 171, 21, 0}, Integer(0));  // the next table

    CSnmpV1 session(0);
    ASSERT_EQ(session.setType(SNMP_TYPE_GETNEXT), 0);
    session.setCommunity("public");
    for (const Oid& column : {kA, kB, kC})
      ASSERT_EQ(session.addValue(FormatOid(column), SNMP_VALUE_COLUMN, nullptr), 0);
    CSnmpTable table(session);
    RowTexts rows;
    std::unique_ptr<CSnmp> row;
    while (table.getNext(kAgent, row, kTimeoutMs) == 0)
      rows.push_back(RowText(*row, {kA, kB, kC}));
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_FALSE(table.overran()) << c.name;
    EXPECT_TRUE(table.reachedEnd()) << c.name;
    // One request per row, plus one more whose answer shows the end.
    EXPECT_EQ(target.RequestCount(), static_cast<int>(c.rows.size()) + 1) << c.name;
  }
}

// Nothing follows the table here, and the walk still ends after 3 rows and 4 requests.
TEST_F(SnmpTableAgentTest, NoSuchNamePastTheLastObjectEndsTheWalk) {
  const auto maps = WalkMaps();
  EXPECT_EQ(maps.size(), 3u);
  EXPECT_EQ(switch_.RequestCount(), 4);
}

// A silent switch gets one request and no answer, so there are no rows. A second walk fails again,
// without reachedEnd.
TEST_F(SnmpTableAgentTest, SilentSwitchEndsTheWalkAtOnce) {
  switch_.SetSilent(true);
  EXPECT_TRUE(WalkMaps().empty());
  EXPECT_EQ(switch_.RequestCount(), 1);
  Walk walk;
  EXPECT_NE(walk.Next(), 0);
  EXPECT_FALSE(walk.table.reachedEnd()) << "silence is no end of the table";
}

// With a GET session, getNext sends one GET and returns its answer as the only row. The next call
// fails and nulls row without a second request.
TEST_F(SnmpTableAgentTest, ScalarReadIsOneGetRequest) {
  switch_.Put({1, 3, 6, 1, 4, 1, 171, 12, 1, 2, 6, 0}, Integer(5));
  switch_.Put({1, 3, 6, 1, 2, 1, 1, 5, 0},
              {.kind = ValueKind::kOctetString, .bytes = "Switch One"});
  CSnmpV1 session(0);
  ASSERT_EQ(session.setType(SNMP_TYPE_GET), 0);
  session.setCommunity("public");
  // The table is built before the bindings are added, as in the columns test above.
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
  // tableEnd is left false here, since these answers are never a table end.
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
    // The session keeps the default GET type, so one scalar read is tried per case and each
    // malformed answer gives no row.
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

// The object is never put on the switch, so the GET brings back no row.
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
