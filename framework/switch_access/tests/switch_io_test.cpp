// A feature page's reads and writes, against the in-memory agent.
#include "framework/switch_access/switch_io.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/scoped_access_options.h"

namespace framework {
namespace {

using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using platform::snmp::Oid;
using platform::snmp::Value;
using platform::snmp::ValueKind;

constexpr const char* kIp = "10.9.0.1";
constexpr const char* kPortColumn = "1.3.6.1.4.1.99.1.1";
constexpr const char* kStateColumn = "1.3.6.1.4.1.99.1.2";
constexpr const char* kSaveOid = "1.3.6.1.4.1.99.2.0";

Oid O(const std::string& text) {
  return platform::snmp::ParseOid(text).value();
}

Value Integer(long long n) {
  return {.kind = ValueKind::kInteger, .number = n};
}

Value Octets(std::string bytes) {
  return {.kind = ValueKind::kOctetString, .bytes = std::move(bytes)};
}

// Each test starts from three rows, with the port column holding 1 to 3 and the state column
// holding the two bytes 00 F0, plus the save scalar at 0.
class SwitchIoTest : public ::testing::Test {
 protected:
  SwitchIoTest() {
    for (int port = 1; port <= 3; ++port) {
      const std::string index = "." + std::to_string(port);
      switch_.Put(O(kPortColumn + index), Integer(port));
      // The length is given because the literal starts with a zero byte; built from the bare
      // pointer, the string would stop there and come out empty.
      switch_.Put(O(kStateColumn + index), Octets(std::string("\x00\xF0", 2)));
    }
    switch_.Put(O(kSaveOid), Integer(0));
  }

  // Members are built in declaration order, so the agent must exist before the transport that
  // takes it and before switch_ is bound to the switch the agent adds; reordering these would use
  // agent_ before it is made.
  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  platform::snmp::ScopedTransport transport_{agent_};
  MemorySwitch& switch_ = agent_->AddSwitch(kIp);
};

// A refused SET makes only that Send return false, yet Failed stays true for the rest of the
// writer's life, even after the third Send succeeds; the switch still logs all three SETs with
// whether each was applied.
TEST_F(SwitchIoTest, WriterSendsEachRequestWithTheWriteCommunityAndKeepsGoingAfterAFailure) {
  switch_.Refuse(O(std::string(kStateColumn) + ".2"));
  SwitchWriter writer(kIp, "private");
  const std::uint8_t bitmap[] = {0x00, 0xE0};
  EXPECT_TRUE(writer.Send({OctetsBinding(std::string(kStateColumn) + ".1", bitmap)}));
  EXPECT_FALSE(writer.Failed());
  EXPECT_FALSE(writer.Send({OctetsBinding(std::string(kStateColumn) + ".2", bitmap)}));
  EXPECT_TRUE(writer.Send({OctetsBinding(std::string(kStateColumn) + ".3", bitmap)}));
  EXPECT_TRUE(writer.Failed()) << "one refusal fails the switch";

  const auto log = switch_.SetLog();
  ASSERT_EQ(log.size(), 3u);
  // The bitmap {0x00, 0xE0} must reach the switch as two bytes, leading zero included.
  EXPECT_EQ(log[0].binding.value, Octets(std::string("\x00\xE0", 2))) << "zero bytes kept";
  EXPECT_FALSE(log[1].applied);
  EXPECT_TRUE(log[2].applied);
}

TEST_F(SwitchIoTest, WriterFailsWithoutAnAnswerOrWithABindingTheLibraryRefusesOrWithNoBinding) {
  SwitchWriter readOnly(kIp, "public");  // not the write community: dropped
  EXPECT_FALSE(readOnly.Send({IntegerBinding(kSaveOid, "5")}));

  // Each of the next three requests is stopped before sending: an empty OID, a value "five" that
  // is no integer, and a request with no binding at all.
  SwitchWriter writer(kIp, "private");
  EXPECT_FALSE(writer.Send({IntegerBinding("", "5")})) << "no OID";
  EXPECT_FALSE(writer.Send({IntegerBinding(kSaveOid, "five")}));
  EXPECT_FALSE(writer.Send({})) << "an empty request stands for values that could not be encoded";
  EXPECT_TRUE(writer.Failed());
  // The one request counted is the read-only writer's, which the switch received and dropped; none
  // of the writer's three ever went out.
  EXPECT_EQ(switch_.RequestCount(), 1) << "refused bindings are never sent";
  EXPECT_TRUE(switch_.SetLog().empty());

  // A silent switch answers nothing, so the save gets no reply and reports false.
  switch_.SetSilent(true);
  EXPECT_FALSE(SaveSwitchConfiguration(kIp, "private", kSaveOid, "5"));
}

// Deliver gives one of four outcomes where Send gives a bool, and any outcome but kTaken marks the
// writer as failed.
TEST_F(SwitchIoTest, DeliverTellsARefusalFromNoAnswer) {
  const SetRequest request = {IntegerBinding(kSaveOid, "5")};
  SwitchWriter writer(kIp, "private");
  EXPECT_EQ(writer.Deliver(request), SetOutcome::kTaken);
  EXPECT_FALSE(writer.Failed());
  switch_.Refuse(O(kSaveOid));
  EXPECT_EQ(writer.Deliver(request), SetOutcome::kRefused);
  EXPECT_TRUE(writer.Failed());
  SwitchWriter readOnly(kIp, "public");  // not the write community: dropped
  EXPECT_EQ(readOnly.Deliver(request), SetOutcome::kNoAnswer);
  EXPECT_EQ(readOnly.Deliver({}), SetOutcome::kNotSent) << "nothing could be sent";
  EXPECT_TRUE(readOnly.Failed());
}

TEST_F(SwitchIoTest, SaveSendsTheSaveValueAsInteger) {
  EXPECT_TRUE(SaveSwitchConfiguration(kIp, "private", kSaveOid, "5"));
  ASSERT_EQ(switch_.SetLog().size(), 1u);
  EXPECT_EQ(switch_.SetLog()[0].binding.value, Integer(5));
  // With no save OID nothing is sent, so the log still holds only the first save.
  EXPECT_FALSE(SaveSwitchConfiguration(kIp, "private", "", "5")) << "no save OID: nothing sent";
  EXPECT_EQ(switch_.SetLog().size(), 1u);
}

TEST_F(SwitchIoTest, SaveTellsAnErrorStatusFromNoAnswer) {
  // RequestConfigurationSave tells apart taken, refused and silent; an empty OID, which sends
  // nothing, is reported like silence.
  EXPECT_EQ(RequestConfigurationSave(kIp, "private", kSaveOid, "5"), SaveOutcome::kSaved);
  switch_.Refuse(O(kSaveOid));
  EXPECT_EQ(RequestConfigurationSave(kIp, "private", kSaveOid, "5"), SaveOutcome::kRefused);
  switch_.SetSilent(true);
  EXPECT_EQ(RequestConfigurationSave(kIp, "private", kSaveOid, "5"), SaveOutcome::kNoAnswer);
  EXPECT_EQ(RequestConfigurationSave(kIp, "private", "", "5"), SaveOutcome::kNoAnswer)
      << "nothing could be sent";
}

// Each place's expected kind, in column order: the port column as INTEGER and the state column as
// OCTET STRING.
constexpr ValueKind kRowKinds[] = {ValueKind::kInteger, ValueKind::kOctetString};

TEST_F(SwitchIoTest, WalkHandsOverEveryRowUntilTheTableEndsOrTheCallerStops) {
  const std::array<std::string, 2> columns = {kPortColumn, kStateColumn};
  std::vector<WalkRow> rows;
  const WalkOutcome walk = WalkTable(kIp, "public", columns, kRowKinds, [&](WalkRow&& row) {
    rows.push_back(std::move(row));
    return true;
  });
  // Three rows are handed over, and the walk reached the table's end without passing the row
  // bound.
  EXPECT_EQ(walk.rows, 3);
  EXPECT_FALSE(walk.overran);
  EXPECT_TRUE(walk.reachedEnd);
  ASSERT_EQ(rows.size(), 3u);
  // Row 3 gives the port integer as the text "3" and the state's bytes unchanged.
  EXPECT_EQ(rows[2], (WalkRow{"3", std::string("\x00\xF0", 2)}));

  // The same walk with each row's index: the arcs after the columns.
  std::vector<std::string> indexes;
  (void)WalkIndexedTable(kIp, "public", columns, kRowKinds, [&](IndexedWalkRow&& row) {
    indexes.push_back(row.index);
    return true;
  });
  EXPECT_EQ(indexes, (std::vector<std::string>{"1", "2", "3"}));
  // The row indexed 7.300 sorts after .3 in OID order, so it is walked last and its index keeps
  // both arcs joined by a dot.
  switch_.Put(O(std::string(kPortColumn) + ".7.300"), Integer(7));
  switch_.Put(O(std::string(kStateColumn) + ".7.300"), Octets("x"));
  indexes.clear();
  (void)WalkIndexedTable(kIp, "public", columns, kRowKinds, [&](IndexedWalkRow&& row) {
    indexes.push_back(row.index);
    return true;
  });
  EXPECT_EQ(indexes.back(), "7.300") << "an index of several arcs";

  const auto rowsOf = [&](std::string_view community, std::span<const std::string> asked,
                          bool goOn) {
    return WalkTable(kIp, community, asked, kRowKinds, [&](WalkRow&&) { return goOn; }).rows;
  };
  // A callback returning false after the first row stops the walk at one row.
  EXPECT_EQ(rowsOf("public", columns, false), 1);
  // The switch drops a request with the wrong community, so the walk gets no answer and yields no
  // rows.
  EXPECT_EQ(rowsOf("wrong", columns, true), 0);
  // Stopped by the caller or by silence: not the table's end.
  for (const char* community : {"public", "wrong"}) {
    // With "public" the callback returns false and stops the walk; with "wrong" the walk gets no
    // answer. In neither case does it report reachedEnd.
    EXPECT_FALSE(WalkTable(kIp, community, columns, kRowKinds,
                           [&](WalkRow&&) { return std::string_view(community) == "wrong"; })
                     .reachedEnd)
        << community;
  }
  // A column that does not parse as an OID yields no rows.
  const std::array<std::string, 1> bad = {"not.an.oid"};
  EXPECT_EQ(rowsOf("public", bad, true), 0);
}

// Which places of each row were read, as "read" or "-".
std::vector<std::string> ReadPlaces(const WalkRow& row) {
  // Maps each place to "read" or "-" so a whole row's read flags compare in one check.
  std::vector<std::string> places;
  for (std::size_t i = 0; i < row.size(); ++i)
    places.emplace_back(row.IsRead(i) ? "read" : "-");
  return places;
}

// A value of another kind than its place expects reads as no value, and as
// not read; so does one at a place the reader gave no kind, and a cell a
// sparse table's row lacks.
TEST_F(SwitchIoTest, ValuesOfAnotherKindOrMissingReadAsEmptyAndNotRead) {
  // Port 2 now holds octets where an integer is expected, state 3 holds an integer where octets
  // are expected, and row 4 has a port but no state cell.
  switch_.Put(O(std::string(kPortColumn) + ".2"), Octets("2"));
  switch_.Put(O(std::string(kStateColumn) + ".3"), Integer(255));
  switch_.Put(O(std::string(kPortColumn) + ".4"), Integer(4));  // a row without a state
  const std::array<std::string, 2> columns = {kPortColumn, kStateColumn};
  std::vector<WalkRow> rows;
  (void)WalkTable(kIp, "public", columns, kRowKinds, [&](WalkRow&& row) {
    rows.push_back(std::move(row));
    return true;
  });
  const std::string bitmap("\x00\xF0", 2);
  // Each mismatched or missing cell reads as "": row 2 loses its port, row 3 its state, and row 4
  // has no state to read.
  EXPECT_EQ(rows, (std::vector<WalkRow>{{"1", bitmap}, {"", bitmap}, {"3", ""}, {"4", ""}}));
  std::vector<std::vector<std::string>> read;
  for (const WalkRow& row : rows)
    read.push_back(ReadPlaces(row));
  EXPECT_EQ(read, (std::vector<std::vector<std::string>>{
                      {"read", "read"}, {"-", "read"}, {"read", "-"}, {"read", "-"}}));

  const std::array<std::string, 2> scalars = {kSaveOid, std::string(kStateColumn) + ".1"};
  const auto both = ReadScalars(kIp, "public", scalars, kRowKinds);
  EXPECT_EQ(both, (WalkRow{"0", bitmap}));
  EXPECT_EQ(ReadPlaces(both.value()), (std::vector<std::string>{"read", "read"}));
  // Only the first place is given a kind, so the second value is not read even though the switch
  // holds it.
  const auto first = ReadScalars(kIp, "public", scalars, std::span(kRowKinds).first(1));
  EXPECT_EQ(first, (WalkRow{"0", ""}));
  EXPECT_EQ(ReadPlaces(first.value()), (std::vector<std::string>{"read", "-"}));
}

// A switch that keeps finding one more row: the walk stops at the bound the
// switch access options set and says that its rows are not the table.
TEST_F(SwitchIoTest, AWalkPastTheRowBoundEndsAndSaysSo) {
  // The bound holds only while shortWalks is in scope; rows 4 to 65 are added to the three already
  // present, giving 65 rows, one more than the bound of 64.
  const platform::snmp::ScopedAccessOptions shortWalks({.walkRowBound = 64});
  const std::size_t bound = platform::snmp::CurrentAccessOptions()->walkRowBound;
  for (std::size_t row = 4; row <= bound + 1; ++row)
    switch_.Put(O(std::string(kPortColumn) + "." + std::to_string(row)), Integer(1));
  const std::array<std::string, 1> column = {kPortColumn};
  const WalkOutcome walk =
      WalkTable(kIp, "public", column, kRowKinds, [](WalkRow&&) { return true; });
  EXPECT_TRUE(walk.overran);
  EXPECT_FALSE(walk.reachedEnd);
  // The walk hands over exactly 64 rows, then marks itself overran rather than having reached the
  // end.
  EXPECT_EQ(walk.rows, static_cast<int>(bound));
}

TEST_F(SwitchIoTest, ScalarsComeBackInOneRequestInTheOrderAsked) {
  constexpr ValueKind kIntegers[] = {ValueKind::kInteger, ValueKind::kInteger};
  const std::array<std::string, 2> oids = {kSaveOid, std::string(kPortColumn) + ".2"};
  // Both values come back as text in the order asked: the save scalar 0, then port 2.
  EXPECT_EQ(ReadScalars(kIp, "public", oids, kIntegers), (WalkRow{"0", "2"}));
  const std::array<std::string, 1> missing = {"1.3.6.1.4.1.99.9.0"};
  // When the switch lacks an asked OID, ReadScalars gives nullopt instead of a row.
  EXPECT_EQ(ReadScalars(kIp, "public", missing, kIntegers), std::nullopt);
}

// A GetRequest's answer tells an error (with its status and the binding it
// names) from no answer, and no answer from a request never sent; a value
// of another kind is not read.
TEST_F(SwitchIoTest, GetValuesTellsAnErrorFromNoAnswer) {
  constexpr ValueKind kIntegers[] = {ValueKind::kInteger, ValueKind::kInteger};
  const std::array<std::string, 2> cells = {std::string(kPortColumn) + ".2",
                                            std::string(kStateColumn) + ".2"};
  const GetAnswer answered = GetValues(kIp, "public", cells, kIntegers);
  EXPECT_EQ(answered.state, GetAnswer::State::kValues);
  ASSERT_EQ(answered.values.size(), 2u);
  EXPECT_EQ(answered.values[0], "2");
  // The answer still holds two places, but the state cell holds octets where an integer was asked,
  // so the second place is not read.
  EXPECT_FALSE(answered.values.IsRead(1)) << "an OCTET STRING where an INTEGER was asked";
  const std::array<std::string, 2> missing = {cells[0], "1.3.6.1.4.1.99.9.0"};
  const GetAnswer refused = GetValues(kIp, "public", missing, kIntegers);
  EXPECT_EQ(refused.state, GetAnswer::State::kError);
  EXPECT_EQ(refused.errorStatus, platform::snmp::kNoSuchName);
  // An error answer keeps the switch's status and the index of the binding it names, counted from
  // 1, so the missing second OID gives 2.
  EXPECT_EQ(refused.errorIndex, 2) << "the second binding, counted from 1";
  // The library refuses this OID, so GetValues returns kNotSent and the switch's request count
  // stays unchanged.
  const std::array<std::string, 1> unsendable = {"1.3.6.1.4.1.99.99999999999"};
  const int asked = switch_.RequestCount();
  const GetAnswer unsent = GetValues(kIp, "public", unsendable, kIntegers);
  EXPECT_EQ(unsent.state, GetAnswer::State::kNotSent) << "an OID the library refuses asks nothing";
  EXPECT_EQ(switch_.RequestCount(), asked);
  switch_.SetSilent(true);
  const GetAnswer silent = GetValues(kIp, "public", cells, kIntegers);
  EXPECT_EQ(silent.state, GetAnswer::State::kNoAnswer);
  // An empty list of OIDs leaves nothing to ask, so no request is made.
  EXPECT_EQ(GetValues(kIp, "public", std::span<const std::string>(), kIntegers).state,
            GetAnswer::State::kNotSent)
      << "no object: nothing to ask";
}

}  // namespace
}  // namespace framework
