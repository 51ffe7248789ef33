// The profile readers of every model and both modes against the in-memory
// agent: what reaches the summary rows and the hidden rows, in which format,
// and which profile IDs the add-profile page then offers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/switch/free_profile_ids.h"
#include "acl/switch/profile_readers.h"
#include "acl/switch/tests/snmp_values.h"
#include "platform/snmp/testing/memory_agent.h"

namespace corvane::tests {
namespace {

using platform::snmp::MemoryAgent;
using platform::snmp::MemorySwitch;
using platform::snmp::ScopedTransport;
using platform::snmp::Value;

// Address the in-memory switch is registered under and the reader is pointed at; it only has to
// match between SwitchWithRows and the ProfileReadTarget.
constexpr const char* kIp = "10.0.21.1";
const std::string kAcl = "1.3.6.1.4.1.171.12.9.";

// One cell of a profile table: table (below 1.3.6.1.4.1.171.12.9), column,
// profile ID, value.
struct Cell {
  std::string table;
  int column;
  // Index after the column, so column 4 of profile 1 sits at the table OID plus ".4.1".
  int id;
  Value value;
};

// Every column 1..`columns` of profile `id` in `table` as INTEGER `id`,
// then `cells` over them.
std::vector<Cell> Row(const std::string& table, int id, int columns, std::vector<Cell> cells = {}) {
  // Example: Row("2.1.1", 1, 10, {{"", 4, 0, x}}) yields eleven cells: columns 1 to 10, where
  // column 1 holds INTEGER 1 and the rest INTEGER 0, then a second column-4 cell holding x at the
  // same OID.
  std::vector<Cell> row;
  // Column 1 carries the profile ID itself, so a walk of that column finds the ID; the zeros give
  // every other column something to format.
  for (int c = 1; c <= columns; ++c)
    row.push_back({table, c, id, Int(c == 1 ? id : 0)});
  // Only the column and value of an extra cell are used; its table and id, written "" and 0 in the
  // cases, give way to the row's.
  for (Cell& cell : cells)
    row.push_back({table, cell.column, id, std::move(cell.value)});
  return row;
}

struct HiddenCheck {
  // idsOnly rows are counted too, because the checks index the full ReadAll result rather than the
  // filtered summary.
  std::size_t row;  // in reading order, over all tables
  // Index into ProfileRow::hidden, often the table column minus one (column 4 of the first case
  // lands at 3), but not always: on KRT4220 column 11 lands at 8 and column 10 at 9.
  std::size_t column;
  std::string text;
};

struct ReaderCase {
  std::string name;
  std::string model;
  AclMode mode;
  std::vector<std::vector<Cell>> rows;
  // Summaries of the rows that are not idsOnly, in reading order; cell 0 is the profile ID.
  std::vector<std::vector<std::string>> summary;
  std::vector<HiddenCheck> hidden;
  std::vector<std::string> offeredIds;  // empty: not checked
};

// Six raw bytes, expected back from a MAC column as twelve uppercase hex digits.
const std::string kBytes6 = std::string("\x00\x1A\x2B\x3C\x4D\x5E", 6);
// Sixteen raw bytes, expected back as 32 uppercase hex digits.
const std::string kBytes16 = std::string("\x20\x01\x0d\xb8", 4) + std::string(12, '\xff');
const std::string kMask16 = std::string(32, 'F');

std::vector<ReaderCase> Cases() {
  std::vector<ReaderCase> cases;
  // A default INTEGER 0 in a six-byte column also reads as twelve zeros, an IpAddress reads as a
  // dotted quad, and the four-byte user mask carries a trailing blank.
  cases.push_back(
      {"KVN4420-10: MAC masks as hex 6, port masks hex 2, user mask hex 4 with blank, chunk masks "
       "hex 4",
       "KVN4420-10",
       AclMode::kAccess,
       {Row("2.1.1", 1, 10, {{"", 4, 0, Octets(kBytes6)}}),
        Row("2.2.1", 2, 22,
            {{"", 4, 0, Ip(std::string("\xff\xff\xff\x00", 4))},
             {"", 12, 0, Octets(std::string("\x00\xff", 2))},
             {"", 18, 0, Octets("\xc0\xa8" + std::string("\x00\x01", 2))}}),
        Row("2.8.1", 3, 14, {{"", 4, 0, Octets("\x0a" + std::string("\x00\x00", 2) + "\xff")}})},
       {{"1", "Ethernet", "ACL"}, {"2", "IPv4", "ACL"}, {"3", "Packet Content", "ACL"}},
       {{0, 3, "001A2B3C4D5E"},
        {0, 4, "000000000000"},
        {1, 3, "255.255.255.0"},
        {1, 11, "00FF"},
        {1, 17, "C0A80001 "},
        {1, 21, "0"},
        {2, 3, "0A0000FF"},
        {2, 13, "0"}},
       {}});
  // With IDs 4 and 5 taken, 1, 2, 3 and 6 are offered.
  cases.push_back(
      {"KRT4220: names in the summary and in their hidden columns",
       "KRT4220",
       AclMode::kAccess,
       {Row("2.1.1", 4, 11, {{"", 10, 0, Int(7)}, {"", 11, 0, Octets("web")}}),
        Row("2.4.1", 5, 10, {{"", 5, 0, Octets(kBytes16)}, {"", 10, 0, Octets("v6")}})},
       {{"4", "Ethernet", "web", "ACL"}, {"5", "IPv6", "v6", "ACL"}},
       {{0, 8, "web"}, {0, 9, "7"}, {1, 4, "20010DB8FFFFFFFFFFFFFFFFFFFFFFFF"}, {1, 7, "v6"}},
       {"1", "2", "3", "6"}});
  // Column 8 holds 5 but stays empty in hidden 7; the three-byte mask is zero-padded to 32 digits;
  // the stored IPv6 row never appears, so hidden row 1 is the packet row.
  cases.push_back(
      {"KRT4110: no IPv6 walk, IPv4 columns 8, 9, 18 not read, short offset mask padded",
       "KRT4110",
       AclMode::kAccess,
       {Row("2.2.1", 7, 22, {{"", 8, 0, Int(5)}, {"", 13, 0, Octets(std::string("\x01\x02", 2))}}),
        Row("2.4.1", 8, 9), Row("2.3.1", 9, 7, {{"", 2, 0, Octets("\xab\xcd\xef")}})},
       {{"7", "IPv4", "ACL"}, {"9", "Packet Content", "ACL"}},
       {{0, 7, ""},
        {0, 8, ""},
        {0, 12, "0102"},
        {0, 17, ""},
        {0, 21, ""},
        {1, 1, "ABCDEF" + std::string(26, '0')}},
       {}});
  // Column 2 holds 9, yet hidden 1 stays empty.
  cases.push_back({"KVN4520: IPv4 columns 2, 8, 9 not read; IDs 1 and 3 in use",
                   "KVN4520",
                   AclMode::kAccess,
                   {Row("2.1.1", 1, 10), Row("2.2.1", 3, 22, {{"", 2, 0, Int(9)}})},
                   {{"1", "Ethernet", "ACL"}, {"3", "IPv4", "ACL"}},
                   {{1, 1, ""}, {1, 7, ""}, {1, 8, ""}, {1, 9, "0"}},
                   {"2", "4", "5", "6"}});
  // Only the 1.x tables are walked, so the 2.1.1 row with ID 1 appears nowhere and hidden row 1 is
  // the 1.3.1 row.
  cases.push_back({"KRT4210: its own tables",
                   "KRT4210",
                   AclMode::kAccess,
                   {Row("2.1.1", 1, 10), Row("1.1.1", 2, 9),
                    Row("1.3.1", 3, 7, {{"", 6, 0, Octets(std::string(16, '\x0f'))}})},
                   {{"2", "Ethernet", "ACL"}, {"3", "Packet Content", "ACL"}},
                   {{1, 5, "0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F"}},
                   {}});
  // The rows are put in reverse, yet they come back Ethernet, IPv4, IPv6, packet, with ascending
  // IDs inside Ethernet, so hidden row 4 is packet ID 9.
  cases.push_back({"KRT4310: four walks, Ethernet first; the offset form's masks hex 16",
                   "KRT4310",
                   AclMode::kAccess,
                   {Row("2.3.1", 9, 7, {{"", 3, 0, Octets(kBytes16)}}), Row("2.4.1", 8, 9),
                    Row("2.2.1", 7, 22), Row("2.1.1", 2, 10), Row("2.1.1", 1, 10)},
                   {{"1", "Ethernet", "ACL"},
                    {"2", "Ethernet", "ACL"},
                    {"7", "IPv4", "ACL"},
                    {"8", "IPv6", "ACL"},
                    {"9", "Packet Content", "ACL"}},
                   {{4, 2, "20010DB8FFFFFFFFFFFFFFFFFFFFFFFF"}, {4, 6, "0"}},
                   {}});
  // ID 2 comes back as an idsOnly row from the CPU IPv6 table: it is absent from the summary but
  // still taken, so the offer starts at 4.
  cases.push_back({"KRT4310 CPU: the CPU IPv6 table read for its IDs, its rows not listed",
                   "KRT4310",
                   AclMode::kCpu,
                   {Row("4.1.1", 1, 8), Row("4.4.1", 2, 7), Row("4.3.1", 3, 7)},
                   {{"1", "Ethernet", "CPU ACL"}, {"3", "Packet Content", "CPU ACL"}},
                   {},
                   {"4", "5", "6", "7", "8", "9", "10"}});
  // Hidden 5 (column 6) stays empty while column 7 keeps hidden 6, so the skipped column does not
  // shift the later ones.
  cases.push_back({"KVN4620 CPU: the empty Ethernet place is not read, the others keep theirs",
                   "KVN4620",
                   AclMode::kCpu,
                   {Row("4.1.1", 2, 8, {{"", 5, 0, Octets(kBytes6)}, {"", 7, 0, Int(2048)}}),
                    Row("4.4.1", 3, 7, {{"", 6, 0, Octets(kBytes16)}})},
                   {{"2", "Ethernet", "CPU ACL"}, {"3", "IPv6", "CPU ACL"}},
                   {{0, 4, "001A2B3C4D5E"},
                    {0, 5, ""},
                    {0, 6, "2048"},
                    {1, 5, "20010DB8FFFFFFFFFFFFFFFFFFFFFFFF"}},
                   {}});
  cases.push_back({"KRT4220 CPU: three summary cells, IPv6 read",
                   "KRT4220",
                   AclMode::kCpu,
                   {Row("4.2.1", 1, 19), Row("4.4.1", 2, 7)},
                   {{"1", "IPv4", "CPU ACL"}, {"2", "IPv6", "CPU ACL"}},
                   {},
                   {}});
  return cases;
}

// A switch of the in-memory agent holding `rows`, installed for the scope.
class SwitchWithRows {
 public:
  // Cells land at kAcl + table + "." + column + "." + id, e.g. "1.3.6.1.4.1.171.12.9.2.1.1.4.1"
  // for column 4 of profile 1 in table 2.1.1.
  explicit SwitchWithRows(const std::vector<std::vector<Cell>>& rows) {
    MemorySwitch& sw = agent_->AddSwitch(kIp);
    for (const auto& row : rows) {
      for (const Cell& cell : row) {
        const std::string oid =
            kAcl + cell.table + "." + std::to_string(cell.column) + "." + std::to_string(cell.id);
        sw.Put(platform::snmp::ParseOid(oid).value(), cell.value);
      }
    }
  }

 private:
  // Declared before transport_, so it is already built when transport_ is initialised from it.
  std::shared_ptr<MemoryAgent> agent_ = std::make_shared<MemoryAgent>();
  // Routes SNMP reads to agent_ while this object lives; each case builds its own, so no rows
  // carry over between cases.
  ScopedTransport transport_{agent_};
};

// The rows of every table of a switch that answers every read.
std::vector<ProfileRow> ReadAll(const ReaderPlan& plan, const ProfileReadTarget& target) {
  std::vector<ProfileRow> rows;
  // The callback receives each table's rows as one batch and always returns true, so no table is
  // cut short by the test.
  const bool whole = ReadProfiles(plan, target, [&](std::vector<ProfileRow>&& table) {
    rows.insert(rows.end(), table.begin(), table.end());
    return true;
  });
  EXPECT_TRUE(whole) << "every table read to its end";
  return rows;
}

TEST(ProfileReaderTest, EveryModelAndModeOnTheAddProfilePage) {
  for (const ReaderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const SwitchWithRows sw(c.rows);
    ProfileReadTarget target{.ip = kIp, .readCommunity = "public"};
    // Fills target.oids; an ASSERT failure leaves the whole test, so later cases are not run.
    ASSERT_TRUE(LoadAclOids(AclOidPage::kAddProfile, c.mode, c.model, target.oids));
    const std::vector<ProfileRow> rows =
        ReadAll(FindReaderPlan(ReaderPage::kAddProfile, c.mode, c.model).value(), target);

    std::vector<std::vector<std::string>> summary;
    for (const ProfileRow& row : rows) {
      // idsOnly rows stay out of the summary but still feed the hidden indexes and the set of
      // taken IDs.
      if (!row.idsOnly)
        summary.push_back(row.summary);
    }
    EXPECT_EQ(summary, c.summary);
    for (const HiddenCheck& check : c.hidden) {
      // Both bounds are asserted before indexing, so a short read fails the test instead of
      // reading past the vectors.
      ASSERT_LT(check.row, rows.size());
      ASSERT_LT(check.column, rows[check.row].hidden.size()) << "row " << check.row;
      EXPECT_EQ(rows[check.row].hidden[check.column], check.text)
          << "row " << check.row << " column " << check.column;
    }
    if (!c.offeredIds.empty()) {
      std::set<int> ids;
      // Every row counts as taken, idsOnly rows included; summary[0] must be decimal for stoi.
      for (const ProfileRow& row : rows)
        ids.insert(std::stoi(row.summary[0]));
      const int max = AddProfileExtrasOf(c.mode, c.model)->maxProfileId;
      EXPECT_EQ(FreeProfileIds(max, ids), c.offeredIds);
    }
  }
}

}  // namespace
}  // namespace corvane::tests
