// The rule readers of every model and both modes against the in-memory
// agent loaded with the model's fixture: which rules reach the rule list
// (exact profile ID, walk order), their action texts, and what stands in
// which cell of the hidden rule row, in which format.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acl/models/rule_tables.h"
#include "acl/switch/rule_readers.h"
#include "acl/switch/tests/snmp_values.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/simulated_switch.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using platform::snmp::ParseOid;
using platform::snmp::ScopedTransport;
using platform::snmp::Value;

// Every FixtureSwitch registers its switch at this address and every RuleReadTarget points the
// readers at it, so each read reaches the fixture loaded for the current case.
constexpr const char* kIp = "10.0.25.1";

// A copy of the fixture's rule (profile `from`, access ID 1) as rule
// `profile`.`access`, with some columns changed or added.
struct RuleCopy {
  // Profile ID of the fixture rule being copied; the source index is always `from`.1, so only a
  // profile the fixture holds at access ID 1 can be copied.
  int from;
  int profile;
  int access;
  // Column number to value; these override the copied columns or add ones the fixture lacks, and
  // FixtureSwitch::Copy fills columns 1 and 2 from `profile` and `access` only when they are not
  // given here.
  std::map<int, Value> columns;
};

// One expected text at rows[row].hidden[cell], where `row` counts the rows in the order the reader
// returned them.
struct CellCheck {
  std::size_t row;
  std::size_t cell;
  std::string text;
};

// One reader run: `copies` are put on the switch before reading, `listed` is every row's listed
// cells (profile ID, access ID, type text, action text) in walk order, and `hidden` checks single
// cells of the hidden row.
struct RuleCase {
  std::string name;
  std::string model;
  AclMode mode;
  RuleTable table;
  std::string profileId;
  std::vector<RuleCopy> copies;
  std::vector<std::vector<std::string>> listed;
  std::vector<CellCheck> hidden;
};

// Four bytes whose set bits the readers list as ports 1, 2 and 32, as the KVN4420-10 case expects
// "1,2,32" in cell 11 of its second row.
const std::string kPorts1And2And32 = std::string("\xC0\x00\x00\x01", 4);

// Pads `head` with zero bytes up to `size`, or cuts it to `size` if it is longer; Bytes("", 4) is
// four zero bytes, which the readers show as an empty port cell.
std::string Bytes(std::string head, std::size_t size) {
  head.resize(size, '\0');
  return head;
}

// Each case names a model, mode, table and profile ID; the test loads that model's fixture, adds
// the copies and compares what the reader returns.
std::vector<RuleCase> Cases() {
  std::vector<RuleCase> cases;
  // Rules 1.2 and 1.3 set the action code in column 13 to 2 and 3, listed as "Permit" and
  // "mirror", while the fixture's own code reads "deny"; the copies under profiles 10 and 11 are
  // not listed although their IDs begin with "1", so the profile match is exact.
  cases.push_back(
      {"KVN4420-10 Ethernet: profile 1 only (not 10 or 11), action texts, MAC hex 6, type hex 2, "
       "port list",
       "KVN4420-10",
       AclMode::kAccess,
       RuleTable::kEthernet,
       "1",
       {{1, 1, 2, {{13, Int(2)}, {14, Octets(kPorts1And2And32)}}},
        {1, 1, 3, {{13, Int(3)}, {14, Octets(Bytes("", 4))}}},
        {1, 10, 1, {{13, Int(2)}}},
        {1, 11, 1, {}}},
       {{"1", "1", "Ethernet", "deny"},
        {"1", "2", "Ethernet", "Permit"},
        {"1", "3", "Ethernet", "mirror"}},
       {{0, 2, "rules"},
        {0, 3, "040404040404"},
        {0, 6, "0707"},
        {0, 10, "deny"},
        {0, 11, "1,2,3"},
        {0, 12, "1"},
        {0, 13, "16"},
        {0, 14, "17"},
        {1, 10, "Permit"},
        {1, 11, "1,2,32"},
        {2, 11, ""}}});
  // Here the port cell shows ranges, "1-3" and "1-2,32", from a 96-byte bitmap; rule 1.3 keeps the
  // fixture's action code, so it still reads "deny".
  cases.push_back(
      {"KVN4520 Ethernet: ranges of 32 bytes, cell 13 not read, column 15 in cell 14",
       "KVN4520",
       AclMode::kAccess,
       RuleTable::kEthernet,
       "1",
       {{1, 1, 2, {{13, Int(2)}, {14, Octets(Bytes(kPorts1And2And32, 96))}}},
        {1, 1, 3, {{14, Octets(Bytes("", 96))}}}},
       {{"1", "1", "Ethernet", "deny"},
        {"1", "2", "Ethernet", "Permit"},
        {"1", "3", "Ethernet", "deny"}},
       {{0, 11, "1-3"}, {0, 12, "1"}, {0, 13, ""}, {0, 14, "15"}, {1, 11, "1-2,32"}, {2, 11, ""}}});
  // The IPv4 action code sits in column 20; cell 19 shows that code as a number, so rule 3.2 with
  // column 20 set to 2 shows "2" there.
  cases.push_back(
      {"KVN4520 IPv4: cells 2, 7, 8, 22, 24 empty, code kept in cell 19",
       "KVN4520",
       AclMode::kAccess,
       RuleTable::kIpv4,
       "3",
       {{3, 3, 2, {{20, Int(2)}}}, {3, 3, 3, {{20, Int(3)}}}},
       {{"3", "1", "IPv4", "deny"}, {"3", "2", "IPv4", "Permit"}, {"3", "3", "IPv4", "mirror"}},
       {{0, 2, ""},
        {0, 3, "10.0.0.4"},
        {0, 4, "10.0.0.5"},
        {0, 7, ""},
        {0, 8, ""},
        {0, 13, "0E0E0E0E"},
        {0, 19, "20"},
        {0, 20, "1-3"},
        {0, 22, ""},
        {0, 23, "22"},
        {0, 24, ""},
        {1, 19, "2"}}});
  // Only the first four bytes of column 21 are read: rule 3.2's bitmap has set bits in its fifth
  // byte too, yet its port cell shows just "1".
  cases.push_back(
      {"KRT4110 IPv4: the first 4 bytes of an 8-byte bitmap, column 3 in the filler cells",
       "KRT4110",
       AclMode::kAccess,
       RuleTable::kIpv4,
       "3",
       {{3, 3, 2, {{21, Octets(std::string("\x80\x00\x00\x00\xFF\x00\x00\x00", 8))}}}},
       {{"3", "1", "IPv4", "deny"}, {"3", "2", "IPv4", "deny"}},
       {{0, 2, "rules"},
        {0, 7, "rules"},
        {0, 13, "72756C65"},
        {0, 16, "15"},
        {0, 20, "1,2,3"},
        {1, 20, "1"}}});
  // The copy onto 4.1 rewrites the fixture rule itself, keeping its other columns and adding
  // column 14; column 10 carries the action code, shown in lower case as "permit".
  cases.push_back(
      {"KVN4620 IPv6: lower-case permit, cell 12 never read, masks hex 16",
       "KVN4620",
       AclMode::kAccess,
       RuleTable::kIpv6,
       "4",
       // The model's fixture has no column 14, which this reader reads.
       {{4, 4, 1, {{14, Int(14)}}},
        {4, 4, 2, {{10, Int(2)}, {14, Int(14)}}},
        {4, 4, 3, {{10, Int(3)}, {14, Int(14)}}}},
       {{"4", "1", "IPv6", "deny"}, {"4", "2", "IPv6", "permit"}, {"4", "3", "IPv6", "mirror"}},
       {{0, 3, "04040404"},
        {0, 4, "05050505050505050505050505050505"},
        {0, 9, "10"},
        {0, 10, "1,2,3"},
        {0, 11, "1"},
        {0, 12, ""},
        {0, 13, "14"},
        {1, 9, "2"}}});
  // Column 29 holds the action code and column 30 the port bitmap, so rule 5.2's four bytes show
  // as "1,32" in cell 17.
  cases.push_back({"KRT4110 packet: ports in cell 17, row status in cell 16",
                   "KRT4110",
                   AclMode::kAccess,
                   RuleTable::kPacket,
                   "5",
                   {{5, 5, 2, {{29, Int(2)}, {30, Octets(std::string("\x80\x00\x00\x01", 4))}}},
                    {5, 5, 3, {{29, Int(3)}}}},
                   {{"5", "1", "Packet Content", "deny"},
                    {"5", "2", "Packet Content", "permit"},
                    {"5", "3", "Packet Content", "deny"}},
                   {{0, 2, "8"},
                    {0, 3, "0A0A0A0A"},
                    {0, 11, "16161616"},
                    {0, 15, "29"},
                    {0, 16, "1"},
                    {0, 17, "1,2,3"},
                    {1, 17, "1,32"}}});
  // The port bitmap is eight bytes; a last byte of 0x03 with seven zero bytes before it lists
  // ports 63 and 64.
  cases.push_back({"KVN4620 chunk: 8-byte ports in cell 17, cell 11 empty",
                   "KVN4620",
                   AclMode::kAccess,
                   RuleTable::kPacket,
                   "5",
                   {{5, 5, 2, {{17, Octets(Bytes("", 7) + "\x03")}}}},
                   {{"5", "1", "Packet Content", "deny"}, {"5", "2", "Packet Content", "deny"}},
                   {{0, 3, "04040404"},
                    {0, 10, "13"},
                    {0, 11, ""},
                    {0, 12, "11"},
                    {0, 14, "20"},
                    {0, 15, "16"},
                    {0, 16, "1"},
                    {0, 17, "1,2,3"},
                    {1, 17, "63,64"}}});
  // Both models run the same case and differ only in the DSCP replacement text expected in cell 9.
  for (const auto& [model, dscp] :
       std::vector<std::pair<std::string, std::string>>{{"KRT4210", "11"}, {"KRT4310", "10"}}) {
    // KRT4310's fixture lacks column 10, which this reader reads.
    std::vector<RuleCopy> copies = {{5, 5, 2, {{13, Int(2)}}}};
    // KRT4310 also rewrites rule 5.1 so that it has column 10, and gives the copied rule 5.2 that
    // column as well.
    if (model == "KRT4310") {
      copies = {{5, 5, 1, {{10, Int(10)}}}, {5, 5, 2, {{13, Int(2)}, {10, Int(10)}}}};
    }
    cases.push_back({model + " offset windows: DSCP replacement from its own columns",
                     model,
                     AclMode::kAccess,
                     RuleTable::kPacket,
                     "5",
                     copies,
                     {{"5", "1", "Packet Content", "deny"}, {"5", "2", "Packet Content", "permit"}},
                     {{0, 2, "03030303030303030303030303030303"},
                      {0, 9, dscp},
                      {0, 11, "13"},
                      {0, 12, "1"},
                      {0, 13, "1,2,3"},
                      {0, 14, ""},
                      {0, 17, ""}}});
  }
  // In CPU mode the action code is in column 8; code 3 shows as "mirror" both in the list and in
  // cell 7 of the hidden row.
  cases.push_back(
      {"KVN4520 CPU Ethernet: ports from column 9, status from column 10, mirror",
       "KVN4520",
       AclMode::kCpu,
       RuleTable::kEthernet,
       "1",
       {{1, 1, 2, {{8, Int(3)}}}},
       {{"1", "1", "Ethernet", "deny"}, {"1", "2", "Ethernet", "mirror"}},
       {{0, 3, "040404040404"}, {0, 6, "0707"}, {0, 8, "1"}, {0, 9, "1,2,3"}, {1, 7, "mirror"}}});
  // With no copies only the fixture rule is listed; cell 5 stays empty even though the fixture has
  // a port bitmap.
  cases.push_back({"KVN4620 CPU Ethernet: the port bitmap is not shown as the 802.1P",
                   "KVN4620",
                   AclMode::kCpu,
                   RuleTable::kEthernet,
                   "1",
                   {},
                   {{"1", "1", "Ethernet", "deny"}},
                   {{0, 5, ""}, {0, 7, "deny"}, {0, 9, "1,2,3"}}});
  // Same model family as the first case, but in CPU mode the ports and status columns are swapped
  // compared with KVN4520.
  cases.push_back({"KVN4420-10 CPU Ethernet: ports from column 10, status from column 9",
                   "KVN4420-10",
                   AclMode::kCpu,
                   RuleTable::kEthernet,
                   "1",
                   {},
                   {{"1", "1", "Ethernet", "deny"}},
                   {{0, 8, "1"}, {0, 9, "1,2,3"}}});
  // Column 15 carries the CPU IPv4 action code, with 3 read as "deny" and 2 as "Permit"; the copy
  // under profile 20 is not listed for profile "2".
  cases.push_back(
      {"KRT4110 CPU IPv4: code 3 is deny, code 2 Permit, text in cell 14",
       "KRT4110",
       AclMode::kCpu,
       RuleTable::kIpv4,
       "2",
       {{2, 2, 2, {{15, Int(3)}}}, {2, 2, 3, {{15, Int(2)}}}, {2, 20, 1, {}}},
       {{"2", "1", "IPv4", "deny"}, {"2", "2", "IPv4", "deny"}, {"2", "3", "IPv4", "Permit"}},
       {{0, 3, "10.0.0.4"},
        {0, 13, "0E0E0E0E"},
        {0, 15, "1"},
        {0, 16, "1,2,3"},
        {2, 14, "Permit"}}});
  cases.push_back({"KVN4620 CPU IPv6: permit shown, code kept",
                   "KVN4620",
                   AclMode::kCpu,
                   RuleTable::kIpv6,
                   "3",
                   {{3, 3, 2, {{7, Int(2)}}}},
                   {{"3", "1", "IPv6", "deny"}, {"3", "2", "IPv6", "permit"}},
                   {{0, 4, "05050505050505050505050505050505"}, {1, 6, "2"}}});
  // The reader has no port column here, so cell 9 stays empty, and cell 7 keeps the raw action
  // code.
  cases.push_back(
      {"KRT4310 CPU packet: no port column, nothing in cell 9",
       "KRT4310",
       AclMode::kCpu,
       RuleTable::kPacket,
       "4",
       {{4, 4, 2, {{8, Int(2)}}}},
       {{"4", "1", "Packet Content", "deny"}, {"4", "2", "Packet Content", "permit"}},
       {{0, 2, "03030303030303030303030303030303"}, {0, 8, "1"}, {0, 9, ""}, {1, 7, "2"}}});
  // Returned by value, so every test run builds its cases afresh.
  return cases;
}

// The model's fixture on a switch of the in-memory agent, installed for
// the scope.
class FixtureSwitch {
 public:
  // `agent_` and `transport_` are declared before `switch_`, so both exist when `switch_` is bound
  // to the agent's new switch; a failed load only records a failure, and the case then runs
  // against whatever was loaded.
  explicit FixtureSwitch(const std::string& model) : switch_(agent_->AddSwitch(kIp)) {
    EXPECT_TRUE(switch_.Load(testing_switches::FixturePath(model))) << switch_.error();
  }

  // Copies every column of `copy.from`.1 under `table`; columns 1 and 2
  // hold the new IDs.
  void Copy(const std::string& table, RuleCopy copy) {
    // try_emplace leaves columns 1 and 2 alone when the copy already gives them.
    copy.columns.try_emplace(1, Int(copy.profile));
    copy.columns.try_emplace(2, Int(copy.access));
    // Columns 1 to 40 are scanned; a column the source rule lacks and the copy does not set is
    // skipped, and a value in `copy.columns` always wins over the fixture's.
    for (int column = 1; column <= 40; ++column) {
      const std::string base = table + "." + std::to_string(column) + ".";
      // The column OID is the table prefix, the column number, then the source index `from`.1.
      const auto value = switch_.Get(ParseOid(base + std::to_string(copy.from) + ".1").value());
      const auto changed = copy.columns.find(column);
      if (!value && changed == copy.columns.end())
        continue;
      switch_.Put(
          ParseOid(base + std::to_string(copy.profile) + "." + std::to_string(copy.access)).value(),
          changed == copy.columns.end() ? *value : changed->second);
    }
  }

 private:
  // Members are built in declaration order and destroyed in reverse, so `transport_` goes away
  // before the agent it holds.
  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  ScopedTransport transport_{agent_};
  MemorySwitch& switch_;
};

// The rules read; `whole` says whether the switch answered the walk to the
// table's end.
std::vector<ReadRuleRow> ReadAll(const RuleReaderPlan& plan, const RuleReadTarget& target,
                                 bool whole = true) {
  // Stays empty if ReadRules never calls back; the return value, whether the walk reached the
  // table's end, must equal `whole`.
  std::vector<ReadRuleRow> rows;
  EXPECT_EQ(
      ReadRules(plan, target, [&](std::vector<ReadRuleRow>&& read) { rows = std::move(read); }),
      whole);
  return rows;
}

// For each case: load the fixture, resolve the mode's OIDs, derive the table prefix, add copies,
// then compare listed rows exactly and the chosen hidden cells.
TEST(RuleReaderTest, EveryModelAndModeAgainstItsFixture) {
  for (const RuleCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    FixtureSwitch sw(c.model);
    RuleReadTarget target{.ip = kIp, .readCommunity = "public", .profileId = c.profileId};
    ASSERT_TRUE(LoadModifyRuleOids(c.mode, c.model, target.oids));
    // Slot 0 is a column OID; dropping its last component gives the prefix that Copy extends with
    // column numbers, so "t.1.1.3" becomes "t.1.1".
    const std::string& first = target.oids.AtSlot(c.table, 0);
    ASSERT_FALSE(first.empty());
    const std::string table = first.substr(0, first.rfind('.'));
    for (const RuleCopy& copy : c.copies)
      sw.Copy(table, copy);

    const auto plan = FindRuleReaderPlan(c.mode, c.table, c.model);
    ASSERT_TRUE(plan.has_value());
    const std::vector<ReadRuleRow> rows = ReadAll(*plan, target);
    std::vector<std::vector<std::string>> listed;
    for (const ReadRuleRow& row : rows) {
      listed.push_back(row.listed);
      // Every row, whatever its content, must have exactly the plan's hidden width.
      EXPECT_EQ(row.hidden.size(), static_cast<std::size_t>(plan->hiddenWidth));
    }
    // An exact vector comparison, so a missing, extra or reordered rule fails the case.
    EXPECT_EQ(listed, c.listed);
    for (const CellCheck& check : c.hidden) {
      // An ASSERT here returns from the whole test, so the cases after a short row are not run.
      ASSERT_LT(check.row, rows.size());
      ASSERT_LT(check.cell, rows[check.row].hidden.size());
      EXPECT_EQ(rows[check.row].hidden[check.cell], check.text)
          << "row " << check.row << " cell " << check.cell;
    }
  }
}

// A profile without rules, and a switch that does not answer, list nothing.
TEST(RuleReaderTest, NoRulesListNothing) {
  // The fixture has no profile 7, so the walk completes with no rows; with the wrong community the
  // switch does not answer, and ReadRules reports an incomplete walk.
  FixtureSwitch sw("KVN4420-10");
  RuleReadTarget target{.ip = kIp, .readCommunity = "public", .profileId = "7"};
  ASSERT_TRUE(LoadModifyRuleOids(AclMode::kAccess, "KVN4420-10", target.oids));
  const auto plan = FindRuleReaderPlan(AclMode::kAccess, RuleTable::kEthernet, "KVN4420-10");
  EXPECT_TRUE(ReadAll(plan.value(), target).empty());
  target.profileId = "1";
  target.readCommunity = "wrong";
  EXPECT_TRUE(ReadAll(plan.value(), target, /*whole=*/false).empty());
}

// Which (mode, table, model) has a reader: a model without OIDs has none in
// either mode, KVN4520 lists no packet content rules, and IPv6 rules belong
// to the models with IPv6 profiles.
TEST(RuleReaderTest, ReadersPerModel) {
  struct Case {
    AclMode mode;
    RuleTable table;
    std::string model;
    std::string reader;  // empty: none
  };
  // The model name must match exactly: the trailing space, an unknown model and an empty name all
  // find no reader.
  const Case cases[] = {
      {AclMode::kAccess, RuleTable::kEthernet, "KVN4520",
       "CACLModifyRule::ReadEthernetRulesThread_KVN4520"},
      {AclMode::kAccess, RuleTable::kEthernet, "KRT4210",
       "CACLModifyRule::ReadEthernetRulesThread"},
      {AclMode::kAccess, RuleTable::kIpv4, "KVN4520",
       "CACLModifyRule::ReadIpv4RulesThread_KVN4520"},
      {AclMode::kAccess, RuleTable::kIpv6, "KRT4110", ""},
      {AclMode::kAccess, RuleTable::kIpv6, "KRT4210", ""},
      {AclMode::kAccess, RuleTable::kPacket, "KVN4520", ""},
      {AclMode::kAccess, RuleTable::kPacket, "KRT4220", "CACLModifyRule::ReadChunkRulesThread"},
      {AclMode::kAccess, RuleTable::kEthernet, "KVN4520 ", ""},
      {AclMode::kAccess, RuleTable::kEthernet, "KVN9999", ""},
      {AclMode::kCpu, RuleTable::kPacket, "KVN4520", "CACLModifyRule::ReadCpuPacketRulesThread"},
      {AclMode::kCpu, RuleTable::kEthernet, "KVN9999", ""},
      {AclMode::kCpu, RuleTable::kIpv4, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const auto plan = FindRuleReaderPlan(c.mode, c.table, c.model);
    // A missing plan compares as an empty name.
    EXPECT_EQ(plan ? plan->name : std::string(), c.reader);
  }
}

// An empty slot is not requested: its OID would read as ".profile.access".
TEST(RuleReaderTest, EmptySlotsAreNotRequested) {
  // KRT4310's CPU packet plan resolves to nine OIDs, none of them empty.
  RuleOidTable oids;
  ASSERT_TRUE(LoadModifyRuleOids(AclMode::kCpu, "KRT4310", oids));
  const auto plan = FindRuleReaderPlan(AclMode::kCpu, RuleTable::kPacket, "KRT4310");
  const ResolvedRuleWalk walk = ResolveRuleWalk(plan.value(), oids);
  ASSERT_EQ(walk.oids.size(), 9u);
  for (const std::string& oid : walk.oids)
    EXPECT_FALSE(oid.empty());
}

}  // namespace
}  // namespace corvane::tests
