// Row status, one rule for both test agents: the same SET requests go to the
// in-memory agent and to a simulated switch (snmpd and our back-end) loaded
// with one fixture, and each must answer as the table says and leave the
// table as the walk after each request says. Table declarations a fixture
// gets wrong are refused by both readers alike.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/hex.h"
#include "platform/snmp/testing/fixture_file.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/text_fields.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace testing_switches {
namespace {

using platform::snmp::Oid;
using platform::snmp::PduType;
using platform::snmp::Request;
using platform::snmp::Response;
using platform::snmp::Transport;
using platform::snmp::Value;
using platform::snmp::ValueKind;
using platform::snmp::VarBind;

// Both agents are reached through this address: the in-memory agent registers its switch under it,
// and the simulated switch serves on it.
constexpr auto kAddress = "127.0.0.4";
// The limit for each single Exchange, both in the walks and in the SET of every case.
constexpr auto kTimeout = std::chrono::milliseconds(3000);
// The table's entry: every cell is kEntry.<column>.<index>, and the fixture's first line declares
// the table here.
constexpr auto kEntry = "1.3.6.1.4.1.171.99.7.1";
// The walk ends at the first object past the table.
constexpr auto kPastTable = "1.3.6.1.4.1.171.99.8.0";

// Rows indexed by an address and a number; status column 9. Column 4 is an
// IpAddress outside the index, column 5 an INTEGER with a default of 7.
constexpr auto kFixture = R"(1.3.6.1.4.1.171.99.7.1 table index 1 2 status 9
1.3.6.1.4.1.171.99.7.1.1 default ipaddress 0.0.0.0
1.3.6.1.4.1.171.99.7.1.2 default integer 0
1.3.6.1.4.1.171.99.7.1.3 default octets 0000
1.3.6.1.4.1.171.99.7.1.4 default ipaddress 255.255.255.0
1.3.6.1.4.1.171.99.7.1.5 default integer 7
1.3.6.1.4.1.171.99.7.1.1.10.0.0.1.1 ipaddress 10.0.0.1
1.3.6.1.4.1.171.99.7.1.2.10.0.0.1.1 integer 1
1.3.6.1.4.1.171.99.7.1.3.10.0.0.1.1 octets ABCD
1.3.6.1.4.1.171.99.7.1.4.10.0.0.1.1 ipaddress 10.0.0.0
1.3.6.1.4.1.171.99.7.1.5.10.0.0.1.1 integer 3
1.3.6.1.4.1.171.99.7.1.9.10.0.0.1.1 integer 1
1.3.6.1.4.1.171.99.8.0 integer 0
)";

// Builders for binding values; the designated initializers leave every other field of Value at its
// default.
Value Integer(std::int64_t number) {
  return {.kind = ValueKind::kInteger, .number = number};
}
Value Octets(std::string bytes) {
  return {.kind = ValueKind::kOctetString, .bytes = std::move(bytes)};
}
// value() throws when ParseIpv4 refuses the text, so only literal dotted addresses are given here.
Value Address(std::string_view dotted) {
  return {.kind = ValueKind::kIpAddress, .bytes = platform::snmp::ParseIpv4(dotted).value()};
}

// A cell of the table: column, then the row's index "a.b.c.d.n".
VarBind Cell(int column, const std::string& row, Value value = {}) {
  // For example, Cell(5, "10.0.0.3.3") names 1.3.6.1.4.1.171.99.7.1.5.10.0.0.3.3; with no value
  // given, the binding holds a default Value.
  const std::string oid = std::string(kEntry) + "." + std::to_string(column) + "." + row;
  return {.oid = platform::snmp::ParseOid(oid).value(), .value = std::move(value)};
}

// How a cell shows in a row text: an address dotted, octets as upper-case hex ("\xEE\xFF" gives
// EEFF), and every other kind as its number.
std::string Text(const Value& value) {
  switch (value.kind) {
    case ValueKind::kIpAddress:
      return platform::snmp::FormatIpv4(value.bytes);
    case ValueKind::kOctetString:
      return platform::HexEncode(value.bytes, platform::HexCase::kUpper);
    default:
      return std::to_string(value.number);
  }
}

// The table as a walk shows it, one text per row: "<index>: <cells>", the
// cells in column order.
std::vector<std::string> WalkTable(Transport& agent) {
  const Oid entry = platform::snmp::ParseOid(kEntry).value();
  std::map<Oid, std::string> rows;
  // Starting at the entry itself makes the first GetNext answer the first cell of column 1.
  Oid at = entry;
  // Bounded: the fixture's table never grows past a few rows.
  for (int step = 0; step < 100; ++step) {
    const std::optional<Response> answer = agent.Exchange(
        kAddress,
        Request{.type = PduType::kGetNext, .community = "public", .bindings = {VarBind{.oid = at}}},
        kTimeout);
    // The walk ends on no answer, on an error (SNMP v1 answers noSuchName past the last object),
    // or on an answer without bindings.
    if (!answer || answer->errorStatus != platform::snmp::kNoError || answer->bindings.empty())
      break;
    at = answer->bindings.front().oid;
    // Past the table the agent answers kPastTable, which is not below the entry and so ends the
    // walk.
    if (!platform::snmp::IsBelow(at, entry))
      break;
    // The index is what follows the entry and the column arc: entry.3.10.0.0.1.1 gives 10.0.0.1.1.
    const Oid index(at.begin() + static_cast<std::ptrdiff_t>(entry.size()) + 1, at.end());
    // The walk goes column by column, so appending to the row keyed by its index puts each row's
    // cells in column order, while the std::map orders the rows by index.
    std::string& row = rows[index];
    row += (row.empty() ? "" : " ") + Text(answer->bindings.front().value);
  }
  std::vector<std::string> texts;
  for (const auto& [index, cells] : rows)
    texts.push_back(platform::snmp::FormatOid(index) + ": " + cells);
  return texts;
}

// The fixture's one row: columns 1, 2, 3, 4, 5 and 9 of index 10.0.0.1.1, the index columns
// included.
constexpr auto kFirstRow = "10.0.0.1.1: 10.0.0.1 1 ABCD 10.0.0.0 3 1";

struct RowCase {
  const char* what;
  std::vector<VarBind> bindings;
  long status;  // the answer's error status and index
  long index;
  // The texts WalkTable must give after the request, in index order.
  std::vector<std::string> rowsAfter;
};

// One sequence: each request starts from the table the one before left.
std::vector<RowCase> Cases() {
  // Row indexes are an address followed by a number; absent is never created by any case.
  const std::string second = "10.0.0.2.2";
  const std::string third = "10.0.0.3.3";
  const std::string absent = "10.0.0.4.4";
  const std::string secondRow = "10.0.0.2.2: 10.0.0.2 2 EEFF 10.9.9.9 8 1";
  const std::string thirdRow = "10.0.0.3.3: 10.0.0.3 3 0000 10.3.3.0 6 1";
  const std::vector<std::string> threeRows = {kFirstRow, secondRow, thirdRow};
  const std::vector<std::string> twoRows = {kFirstRow, thirdRow};
  using platform::snmp::kBadValue;
  using platform::snmp::kNoError;
  using platform::snmp::kNoSuchName;
  // The cases run in this order on one table, so moving or removing one changes what the later
  // ones must expect. The status values are RowStatus: 1 active, 3 notReady, 4 createAndGo, 5
  // createAndWait, 6 destroy. The error index is the position, counted from 1, of the binding the
  // answer blames: in the sixth case it is 2, the status of the row that does not exist.
  return {
      {"createAndGo naming every column, the status last",
       {Cell(3, second, Octets("\xEE\xFF")), Cell(4, second, Address("10.9.9.9")),
        Cell(5, second, Integer(8)), Cell(9, second, Integer(4))},
       kNoError,
       0,
       {kFirstRow, secondRow}},
      {"createAndWait naming no column: defaults, notInService",
       {Cell(9, third, Integer(5))},
       kNoError,
       0,
       {kFirstRow, secondRow, "10.0.0.3.3: 10.0.0.3 3 0000 255.255.255.0 7 2"}},
      {"createAndGo of a row that exists keeps it, with the values named",
       {Cell(5, third, Integer(6)), Cell(9, third, Integer(4))},
       kNoError,
       0,
       {kFirstRow, secondRow, "10.0.0.3.3: 10.0.0.3 3 0000 255.255.255.0 6 1"}},
      {"active keeps a row; a column of it takes an address",
       {Cell(9, third, Integer(1)), Cell(4, third, Address("10.3.3.0"))},
       kNoError,
       0,
       threeRows},
      {"a column of a row that does not exist",
       {Cell(5, absent, Integer(9))},
       kNoSuchName,
       1,
       threeRows},
      {"a column of a row the same request does not create",
       {Cell(5, absent, Integer(9)), Cell(9, absent, Integer(1))},
       kNoSuchName,
       2,
       threeRows},
      {"a value of another kind", {Cell(3, "10.0.0.1.1", Integer(1))}, kBadValue, 1, threeRows},
      {"a status the rule does not take (notReady)",
       {Cell(9, "10.0.0.1.1", Integer(3))},
       kBadValue,
       1,
       threeRows},
      {"destroy removes every cell of the row",
       {Cell(9, second, Integer(6))},
       kNoError,
       0,
       twoRows},
      {"a column of the destroyed row", {Cell(5, second, Integer(1))}, kNoSuchName, 1, twoRows},
      {"destroy of a row that does not exist", {Cell(9, absent, Integer(6))}, kNoError, 0, twoRows},
      {"an index of another shape names no object",
       {Cell(9, "10.0.0.4", Integer(4))},
       kNoSuchName,
       1,
       twoRows},
      {"the destroyed row created again, its defaults back",
       {Cell(9, second, Integer(4))},
       kNoError,
       0,
       {kFirstRow, "10.0.0.2.2: 10.0.0.2 2 0000 255.255.255.0 7 1", thirdRow}},
  };
}

// A table that refuses re-creation (the switch option): createAndGo and
// createAndWait of the row that exists are refused and change nothing, not
// even the columns the request names with it; a new row, and a destroyed
// row created again, are taken.
std::vector<RowCase> RecreationCases() {
  // first is the fixture's row; second, when created, gets only the defaults plus its index
  // columns.
  const std::string first = "10.0.0.1.1";
  const std::string second = "10.0.0.2.2";
  const std::string secondRow = "10.0.0.2.2: 10.0.0.2 2 0000 255.255.255.0 7 1";
  using platform::snmp::kBadValue;
  using platform::snmp::kNoError;
  // As in Cases, the order matters here. When a request names columns before the status, the error
  // index points at the status binding (3 in the third case), and kFirstRow afterwards shows that
  // none of the named values was written.
  return {
      {"createAndGo of the row that exists",
       {Cell(9, first, Integer(4))},
       kBadValue,
       1,
       {kFirstRow}},
      {"createAndWait of the row that exists",
       {Cell(9, first, Integer(5))},
       kBadValue,
       1,
       {kFirstRow}},
      {"createAndGo of the row that exists, naming its columns first",
       {Cell(3, first, Octets("\xEE\xFF")), Cell(5, first, Integer(9)), Cell(9, first, Integer(4))},
       kBadValue,
       3,
       {kFirstRow}},
      {"createAndGo of the row that exists, naming a column after it",
       {Cell(9, first, Integer(4)), Cell(5, first, Integer(9))},
       kBadValue,
       1,
       {kFirstRow}},
      {"createAndGo of a new row",
       {Cell(9, second, Integer(4))},
       kNoError,
       0,
       {kFirstRow, secondRow}},
      {"createAndGo of the row just created",
       {Cell(9, second, Integer(4))},
       kBadValue,
       1,
       {kFirstRow, secondRow}},
      {"destroy", {Cell(9, second, Integer(6))}, kNoError, 0, {kFirstRow}},
      {"createAndGo of the destroyed row",
       {Cell(9, second, Integer(4))},
       kNoError,
       0,
       {kFirstRow, secondRow}},
  };
}

// The table's status column.
constexpr auto kStatusColumn = "1.3.6.1.4.1.171.99.7.1.9";

// Every case goes out as one SET with the write community, and then the whole table is walked; the
// first assertion checks that the start is the fixture's single row. A failing ASSERT here returns
// from RunCases only, so the caller's next lines still run.
void RunCases(Transport& agent, const char* which, const std::vector<RowCase>& cases) {
  SCOPED_TRACE(which);
  ASSERT_EQ(WalkTable(agent), std::vector<std::string>{kFirstRow});
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Response> answer = agent.Exchange(
        kAddress, Request{.type = PduType::kSet, .community = "private", .bindings = c.bindings},
        kTimeout);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorStatus, c.status);
    EXPECT_EQ(answer->errorIndex, c.index);
    EXPECT_EQ(WalkTable(agent), c.rowsAfter);
  }
}

// MemoryAgent serves the switch added under kAddress from the fixture file, and the agent itself
// is the Transport handed to RunCases.
TEST(RowStatusRule, TheInMemoryAgentKeepsIt) {
  const testing_support::TempDir files;
  platform::snmp::MemoryAgent agent;
  platform::snmp::MemorySwitch& target = agent.AddSwitch(kAddress);
  ASSERT_TRUE(target.Load(files.Write("rows.oids", kFixture))) << target.error();
  RunCases(agent, "in-memory agent", Cases());
}

TEST(RowStatusRule, TheSimulatedSwitchKeepsIt) {
  const testing_support::TempDir files;
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  const SimulatedSwitch simulated(kAddress, port, files.Write("rows.oids", kFixture));
  ASSERT_TRUE(simulated.ok()) << simulated.error();
  // The library's current transport is pointed at the simulated switch's port for the run and set
  // back to 0 afterwards; since a failed ASSERT in RunCases only returns from it, that reset is
  // reached either way.
  platform::snmp::SetAgentPort(port);
  RunCases(*platform::snmp::CurrentTransport(), "simulated switch", Cases());
  platform::snmp::SetAgentPort(0);
}

TEST(RowStatusRule, BothAgentsRefuseRecreationWhenAsked) {
  const testing_support::TempDir files;
  const std::string fixture = files.Write("rows.oids", kFixture);
  {
    platform::snmp::MemoryAgent agent;
    platform::snmp::MemorySwitch& target = agent.AddSwitch(kAddress);
    // Asked before the table is loaded: the table loaded later refuses.
    target.RefuseRecreation(platform::snmp::ParseOid(kStatusColumn).value());
    ASSERT_TRUE(target.Load(fixture)) << target.error();
    RunCases(agent, "in-memory agent", RecreationCases());
  }
  // The port is found only after the in-memory part, which needs none.
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  {
    // This switch is destroyed at the closing brace below, which frees the port for the mistaken
    // switch built on it afterwards.
    const SimulatedSwitch simulated(kAddress, port, fixture,
                                    SwitchOptions{.recreationRefused = {kStatusColumn}});
    ASSERT_TRUE(simulated.ok()) << simulated.error();
    platform::snmp::SetAgentPort(port);
    RunCases(*platform::snmp::CurrentTransport(), "simulated switch", RecreationCases());
    platform::snmp::SetAgentPort(0);
  }
  // A column that is no table's status column is a mistake of the test.
  const SimulatedSwitch mistaken(kAddress, port, fixture,
                                 SwitchOptions{.recreationRefused = {"1.3.6.1.4.1.171.99.7.1.5"}});
  EXPECT_FALSE(mistaken.ok());
  // The message is looked for as a substring of error(), not compared whole.
  EXPECT_NE(mistaken.error().find("is no status column of a table"), std::string::npos)
      << mistaken.error();
}

// Declarations both readers refuse, each with the same reason.
TEST(RowStatusRule, BothReadersRefuseTheSameDeclarations) {
  // Building blocks of the declarations: a table whose only index column is 1 with status column
  // 9, the index column's default, a cell of row 5, and that row's status cell.
  const std::string table = "1.3.6.1.4.1.171.99.7.1 table index 1 status 9\n";
  const std::string index = "1.3.6.1.4.1.171.99.7.1.1 default integer 0\n";
  const std::string row = "1.3.6.1.4.1.171.99.7.1.1.5 integer 5\n";
  const std::string status = "1.3.6.1.4.1.171.99.7.1.9.5 integer 1\n";
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"no status word", "1.3.6.1.4.1.171.99.7.1 table index 1 9\n" + index,
       "expected \"table index <column>... status <column>\""},
      {"no index column", "1.3.6.1.4.1.171.99.7.1 table index status 9\n",
       "expected \"table index <column>... status <column>\""},
      {"an index column without default", table, "index column 1 has no default"},
      {"an index column of another kind", table + "1.3.6.1.4.1.171.99.7.1.1 default counter 0\n",
       "index column 1 is not integer, ipaddress or octets of one byte or more"},
      {"an octets index column without width", table + "1.3.6.1.4.1.171.99.7.1.1 default octets\n",
       "index column 1 is not integer, ipaddress or octets of one byte or more"},
      {"a default for the status column",
       table + index + "1.3.6.1.4.1.171.99.7.1.9 default integer 1\n",
       "column 9 is the status column and has a default"},
      {"a default of no table", index, "no table declared at 1.3.6.1.4.1.171.99.7.1"},
      {"a table declared twice", table + index + table, "declared twice"},
      {"a row without its status cell", table + index + row,
       "the row of 1.3.6.1.4.1.171.99.7.1.1.5 has no status 1.3.6.1.4.1.171.99.7.1.9.5"},
      {"an object of an undeclared column",
       table + index + row + status + "1.3.6.1.4.1.171.99.7.1.2.5 integer 0\n",
       "1.3.6.1.4.1.171.99.7.1.2.5 is no cell of a column of the table at 1.3.6.1.4.1.171.99.7.1"},
      {"a cell of another kind", table + index + status + "1.3.6.1.4.1.171.99.7.1.1.5 octets 05\n",
       "1.3.6.1.4.1.171.99.7.1.1.5 is not of its column's type"},
  };
  const testing_support::TempDir files;
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  // Every case overwrites the same bad.oids, and both readers must refuse it with a message
  // holding the same reason text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = files.Write("bad.oids", c.text);
    // LoadFixtureFile is called a second time only to show its message when the check fails.
    EXPECT_NE(platform::snmp::LoadFixtureFile(path).error.find(c.reason), std::string::npos)
        << platform::snmp::LoadFixtureFile(path).error;
    // The switch is built on the one port found above and destroyed at the end of each iteration.
    const SimulatedSwitch simulated(kAddress, port, path);
    EXPECT_FALSE(simulated.ok());
    EXPECT_NE(simulated.error().find(c.reason), std::string::npos) << simulated.error();
  }
}

}  // namespace
}  // namespace testing_switches
