// The in-memory agent answers as a v1 agent does; page tests rely on its
// error statuses, indexes and SET log being those of a real switch.
#include "platform/snmp/testing/memory_agent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/snmp/snmp.h"
#include "testing/support/temp_dir.h"

namespace platform::snmp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr auto kTimeout = std::chrono::milliseconds(3000);
constexpr const char* kAddress = "10.0.0.2";
// In OID order the three objects run kName, kGateway, kSave, so GETNEXT of kGateway gives kSave,
// and kSave is the last object.
const Oid kSave{1, 3, 6, 1, 4, 1, 171, 12, 1, 2, 6, 0};
const Oid kName{1, 3, 6, 1, 2, 1, 1, 5, 0};
const Oid kGateway{1, 3, 6, 1, 4, 1, 171, 1, 0};

Value Integer(std::int64_t number) {
  return {.kind = ValueKind::kInteger, .number = number};
}
Value Text(std::string text) {
  return {.kind = ValueKind::kOctetString, .bytes = std::move(text)};
}
// An empty Value by default gives the bindings of GET and GETNEXT requests, which carry names
// only.
VarBind Bind(Oid oid, Value value = {}) {
  return {.oid = std::move(oid), .value = std::move(value)};
}

// Every test starts from one switch at kAddress holding a text name, kSave at 0 and an IpAddress
// gateway.
class MemoryAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    switch_.Put(kName, Text("Switch One"));
    switch_.Put(kSave, Integer(0));
    switch_.Put(kGateway, {.kind = ValueKind::kIpAddress, .bytes = std::string("\x0A\0\0\x01", 4)});
  }

  // Defaults to the read-write community "private"; a GET passes "public" to show that another
  // community reads too.
  std::optional<Response> Ask(PduType type, std::vector<VarBind> bindings,
                              std::string community = "private") {
    return agent_.Exchange(kAddress, {.type = type, .community = community, .bindings = bindings},
                           kTimeout);
  }

  MemoryAgent agent_;
  // Initialized after agent_, because members initialize in declaration order.
  MemorySwitch& switch_ = agent_.AddSwitch(kAddress);
};

// On a missing object the answer returns the request's bindings unchanged, and errorIndex is the
// 1-based position of the first missing one: 1.3.9 is the second of three, so 2, and 1.3.10 goes
// unreported.
TEST_F(MemoryAgentTest, GetAnswersEveryObjectOrNoSuchNameAtTheFirstMissing) {
  auto answer = Ask(PduType::kGet, {Bind(kName), Bind(kSave)}, "public");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoError);
  EXPECT_THAT(answer->bindings,
              ElementsAre(Bind(kName, Text("Switch One")), Bind(kSave, Integer(0))));

  const std::vector<VarBind> asked = {Bind(kName), Bind({1, 3, 9}), Bind({1, 3, 10})};
  answer = Ask(PduType::kGet, asked);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoSuchName);
  EXPECT_EQ(answer->errorIndex, 2);
  EXPECT_EQ(answer->bindings, asked);
}

// GETNEXT of a prefix that is not itself an object gives the first object under it; GETNEXT of the
// last object reports noSuchName at that binding's position.
TEST_F(MemoryAgentTest, GetNextAnswersTheFollowingObjectAndNoSuchNamePastTheEnd) {
  auto answer = Ask(PduType::kGetNext, {Bind({1, 3, 6, 1, 2, 1, 1}), Bind(kGateway)});
  ASSERT_TRUE(answer);
  EXPECT_THAT(answer->bindings,
              ElementsAre(Bind(kName, Text("Switch One")), Bind(kSave, Integer(0))));

  answer = Ask(PduType::kGetNext, {Bind(kName), Bind(kSave)});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoSuchName);
  EXPECT_EQ(answer->errorIndex, 2);
}

// The log holds one entry per binding, in request order; each one is marked applied once the SET
// succeeds.
TEST_F(MemoryAgentTest, SetChangesTheObjectsAndLogsThem) {
  const auto answer = Ask(PduType::kSet, {Bind(kSave, Integer(5)), Bind(kName, Text("core"))});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoError);
  EXPECT_EQ(switch_.Get(kSave), Integer(5));
  EXPECT_EQ(switch_.Get(kName), Text("core"));
  const auto log = switch_.SetLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].binding, Bind(kSave, Integer(5)));
  EXPECT_TRUE(log[0].applied);
}

struct RefusedSetCase {
  const char* name;
  std::vector<VarBind> bindings;
  long status;
  long index;
};

// A refused SET changes nothing, not even the kSave binding before the fault; the status and
// 1-based index name the first faulty binding. Refused bindings are still logged, unapplied: 2, 1
// and 2 bindings make five entries.
TEST_F(MemoryAgentTest, RefusedSetAnswersStatusAndIndexAndChangesNothing) {
  switch_.Refuse(kName, kReadOnly);
  const RefusedSetCase cases[] = {
      {"unknown object", {Bind(kSave, Integer(5)), Bind({1, 3, 99}, Integer(1))}, kNoSuchName, 2},
      {"wrong kind", {Bind(kSave, Text("5"))}, kBadValue, 1},
      {"refused object", {Bind(kSave, Integer(5)), Bind(kName, Text("x"))}, kReadOnly, 2},
  };
  for (const auto& c : cases) {
    const auto answer = Ask(PduType::kSet, c.bindings);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->errorStatus, c.status) << c.name;
    EXPECT_EQ(answer->errorIndex, c.index) << c.name;
    EXPECT_EQ(answer->bindings, c.bindings) << c.name;
    EXPECT_EQ(switch_.Get(kSave), Integer(0)) << c.name;
    EXPECT_EQ(switch_.Get(kName), Text("Switch One")) << c.name;
  }
  for (const auto& entry : switch_.SetLog())
    EXPECT_FALSE(entry.applied);
  EXPECT_EQ(switch_.SetLog().size(), 5u);
}

// The read-only community may GET but not SET, the read-write one may read too, and any other
// community, the empty one included, gets no answer at all rather than an error status. All five
// requests are counted, the refused ones included, and the refused SET logs nothing.
TEST_F(MemoryAgentTest, CommunitiesDecideWhoMayReadAndWrite) {
  switch_.SetCommunities("ro", "rw");
  EXPECT_TRUE(Ask(PduType::kGet, {Bind(kName)}, "ro"));
  EXPECT_TRUE(Ask(PduType::kGetNext, {Bind(kName)}, "rw"));
  EXPECT_FALSE(Ask(PduType::kSet, {Bind(kSave, Integer(1))}, "ro"));
  EXPECT_FALSE(Ask(PduType::kGet, {Bind(kName)}, "public"));
  EXPECT_FALSE(Ask(PduType::kGet, {Bind(kName)}, ""));
  EXPECT_EQ(switch_.Get(kSave), Integer(0));
  EXPECT_THAT(switch_.SetLog(), IsEmpty());
  EXPECT_EQ(switch_.RequestCount(), 5);
}

// A silent switch still counts the request; an address without a switch answers nothing and has no
// Find entry; AddSwitch on a known address returns the switch already there.
TEST_F(MemoryAgentTest, SilentSwitchAndUnknownAddressAnswerNothing) {
  switch_.SetSilent(true);
  EXPECT_FALSE(Ask(PduType::kGet, {Bind(kName)}));
  EXPECT_EQ(switch_.RequestCount(), 1);
  EXPECT_FALSE(
      agent_.Exchange("10.0.0.3", {.community = "private", .bindings = {Bind(kName)}}, kTimeout));
  EXPECT_EQ(agent_.Find("10.0.0.3"), nullptr);
  EXPECT_EQ(agent_.Find(kAddress), &switch_);
  EXPECT_EQ(&agent_.AddSwitch(kAddress), &switch_);
}

// Load is all or nothing: the valid first line of the bad file, 1.3.8, is not added, and error()
// names the file and line.
TEST_F(MemoryAgentTest, LoadAddsAFixtureFileOrNothing) {
  const testing_support::TempDir dir;
  MemorySwitch loaded;
  ASSERT_TRUE(
      loaded.Load(dir.Write("good.oids", "1.3.6.1.2.1.1.5.0 string Edge\n1.3.7 integer -3\n")))
      << loaded.error();
  EXPECT_EQ(loaded.Get(kName), Text("Edge"));
  EXPECT_EQ(loaded.Get({1, 3, 7}), Integer(-3));

  EXPECT_FALSE(loaded.Load(dir.Write("bad.oids", "1.3.8 integer 1\n1.3.9 integer x\n")));
  EXPECT_THAT(loaded.error(), ::testing::HasSubstr("bad.oids:2:"));
  EXPECT_FALSE(loaded.Get({1, 3, 8}));
}

// Below the creatable integer column 1.3.6.1.9.1.4, SET creates an object only for an OID strictly
// under the column and only with an INTEGER value; a text value, a sibling column and the column
// OID itself give noSuchName and create nothing.
TEST_F(MemoryAgentTest, SetCreatesRowsOnlyBelowACreatableColumnWithItsType) {
  const testing_support::TempDir dir;
  ASSERT_TRUE(switch_.Load(dir.Write("rows.oids", "1.3.6.1.9.1.4 creatable integer\n")))
      << switch_.error();
  const Oid row = {1, 3, 6, 1, 9, 1, 4, 10, 1, 1, 1};
  const Oid otherColumn = {1, 3, 6, 1, 9, 1, 5, 10};

  auto answer = Ask(PduType::kSet, {Bind(row, Text("x"))});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoSuchName) << "a value of another type creates nothing";
  answer = Ask(PduType::kSet, {Bind(otherColumn, Integer(4))});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoSuchName);
  answer = Ask(PduType::kSet, {Bind({1, 3, 6, 1, 9, 1, 4}, Integer(4))});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoSuchName) << "the column itself is no row";
  EXPECT_FALSE(switch_.Get(row));

  answer = Ask(PduType::kSet, {Bind(row, Integer(4))});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errorStatus, kNoError);
  EXPECT_EQ(switch_.Get(row), Integer(4));
}

// Each ScopedTransport puts back on destruction whatever transport was current when it was made,
// so nesting unwinds in reverse.
TEST(ScopedTransport, PutsThePreviousTransportBack) {
  const auto before = CurrentTransport();
  auto outer = std::make_shared<MemoryAgent>();
  {
    ScopedTransport scopedOuter(outer);
    EXPECT_EQ(CurrentTransport(), outer);
    {
      ScopedTransport scopedInner(std::make_shared<MemoryAgent>());
      EXPECT_NE(CurrentTransport(), outer);
    }
    EXPECT_EQ(CurrentTransport(), outer);
  }
  EXPECT_EQ(CurrentTransport(), before);
}

// Readers walk while the UI thread writes: every walk sees whole rows.
TEST(MemoryAgentThreads, WalksAndSetsAtOnce) {
  // Four readers walk all 50 rows with GETNEXT through the current transport while this thread
  // sets each row to 1; each reader must count exactly 50 rows, and the log must hold one entry
  // per SET.
  constexpr int kRows = 50;
  constexpr int kReaders = 4;
  auto agent = std::make_shared<MemoryAgent>();
  ScopedTransport scoped(agent);
  MemorySwitch& target = agent->AddSwitch(kAddress);
  for (std::uint32_t row = 1; row <= kRows; ++row)
    target.Put({1, 3, 6, 1, row}, Integer(0));

  std::vector<int> rowsSeen(kReaders, 0);
  std::vector<std::thread> readers;
  for (int reader = 0; reader < kReaders; ++reader) {
    readers.emplace_back([&rowsSeen, reader] {
      CSnmpV1 session(0);
      (void)session.setType(SNMP_TYPE_GETNEXT);
      session.setCommunity("public");
      CSnmpTable table(session);
      (void)session.addValue("1.3.6.1", SNMP_VALUE_COLUMN, nullptr);
      std::unique_ptr<CSnmp> row;
      // The loop counts each getNext that returns 0 and stops at the first other result, whether
      // the column ended or the walk failed.
      while (table.getNext(kAddress, row, 3000) == 0)
        ++rowsSeen[static_cast<std::size_t>(reader)];
    });
  }
  CSnmpV1 writer(0);
  (void)writer.setType(SNMP_TYPE_SET);
  writer.setCommunity("private");
  for (std::uint32_t row = 1; row <= kRows; ++row) {
    // Clearing the list first keeps every SET to a single binding for its own row.
    writer.clearVarBindList();
    (void)writer.addValue("1.3.6.1." + std::to_string(row), SNMP_VALUE_INTEGER, "1");
    std::unique_ptr<CSnmp> response;
    EXPECT_EQ(writer.send(kAddress, response, 3000), 0);
  }
  for (auto& reader : readers)
    reader.join();
  for (int seen : rowsSeen)
    EXPECT_EQ(seen, kRows);
  EXPECT_EQ(target.SetLog().size(), static_cast<std::size_t>(kRows));
}

}  // namespace
}  // namespace platform::snmp
