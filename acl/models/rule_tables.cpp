/*
 * Fills a RuleOidTable with the column OIDs of each model's rule tables in access or CPU mode. The
 * rule pages and the modify-rule page each use their own row sets. Each RuleArrayRow names the
 * models it covers, the RuleTable whose slot array it fills, the table OID after kTablePrefix and
 * one column per slot. LoadRows empties the table, then writes every row that names the model, in
 * array order. RuleOidTable's accessors read the slots back by position or by an OID's last arc;
 * the save SET and the port-bitmap width come from the profile tables and the model traits.
 */
#include "acl/models/rule_tables.h"

#include <algorithm>
#include <initializer_list>

#include "acl/models/model_traits.h"
#include "platform/base/decimal_text.h"

namespace corvane {
namespace {

// A slot's column number, or one of two markers that name no column (the
// slot stays empty): kUnset where the model's table has nothing for the
// slot, kEmpty where it sets the slot to the empty text on purpose.
constexpr int kUnset = 0;
// Negative, so it never equals a real column. LoadRows leaves the slot empty for both markers
// alike, so the difference matters only to readers of the tables.
constexpr int kEmpty = -1;

// Each row's tableOid follows this prefix, so "3.2.1" gives "1.3.6.1.4.1.171.12.9.3.2.1".
constexpr std::string_view kTablePrefix = "1.3.6.1.4.1.171.12.9.";

// One array of one group of models: the table OID (after kTablePrefix) and
// the column each slot names, slot 0 first.
struct RuleArrayRow {
  // Exact model texts. Within each row set, no model appears in two rows of the same table, so no
  // two rows write over each other's slots.
  std::initializer_list<std::string_view> models;
  RuleTable table;
  std::string_view tableOid;
  // One entry per slot, from slot 0 on. A shorter list leaves the trailing slots empty, and the
  // list must not be longer than the slot array of `table`.
  std::initializer_list<int> columns;
};

// `_` and `E` are shorthand for kUnset and kEmpty, used to keep the table columns aligned.
constexpr int _ = kUnset;
constexpr int E = kEmpty;

// Access mode. Columns out of order stand exactly in the slot shown.
const RuleArrayRow kAccessRows[] = {
    {{"KVN4420-10", "KRT4110", "KRT4310", "KRT4220"},
     RuleTable::kEthernet,
     "3.1.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17}},
    {{"KVN4520", "KVN4620"},
     RuleTable::kEthernet,
     "3.1.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 16, _, 15}},
    {{"KRT4210"}, RuleTable::kEthernet, "2.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, _, _}},
    // Slot 16 stays unset everywhere: the rule page never fills its field.
    {{"KVN4420-10", "KRT4110", "KRT4310", "KRT4220"},
     RuleTable::kIpv4,
     "3.2.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, _, 18, 19, 20, 21, 22, 23, 24, 25}},
    {{"KVN4520", "KVN4620"}, RuleTable::kIpv4, "3.2.1", {1,  2,  E,  4,  5,  6,  7,  _, _,
                                                         10, 11, 12, 13, 14, 15, 16, _, 18,
                                                         19, 20, 21, 23, _,  22, _}},
    {{"KRT4210"}, RuleTable::kIpv4, "2.2.1", {1,  2,  3,  4, 5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              14, 15, 16, _, 18, 19, 20, 21, 22, _,  _,  _}},
    {{"KVN4420-10", "KRT4220"},
     RuleTable::kIpv6,
     "3.4.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, _, 14}},
    {{"KVN4520", "KVN4620"},
     RuleTable::kIpv6,
     "3.4.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, _, 12}},
    {{"KRT4310"}, RuleTable::kIpv6, "3.4.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, _, 14}},
    {{"KVN4420-10", "KVN4620", "KRT4220"},
     RuleTable::kPacket,
     "3.7.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, _, 11, 12, 20, 16, 17, 18}},
    {{"KRT4110"},
     RuleTable::kPacket,
     "3.9.1",
     {1, 2, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 24, 28, 29, 30, 33}},
    {{"KRT4310"},
     RuleTable::kPacket,
     "3.3.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 14, _, _, _, _}},
    {{"KRT4210"},
     RuleTable::kPacket,
     "2.3.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 14, _, _, _, _}},
};

// CPU mode: KVN4520 and KVN4620 swap the last two columns of three tables.
const std::initializer_list<std::string_view> kCpuInOrder = {"KVN4420-10", "KRT4110", "KRT4210",
                                                             "KRT4310", "KRT4220"};
// Shared with kModifyCpuRows. In the Ethernet and packet rows, slot 8 gets column 10 and slot 9
// gets column 9.
const std::initializer_list<std::string_view> kCpuSwapped = {"KVN4520", "KVN4620"};
// Only three models have a CPU IPv6 row here, so the other four ACL models keep empty IPv6 slots
// in CPU mode.
const RuleArrayRow kCpuRows[] = {
    {kCpuInOrder, RuleTable::kEthernet, "5.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {kCpuSwapped, RuleTable::kEthernet, "5.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}},
    {kCpuInOrder,
     RuleTable::kIpv4,
     "5.2.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    {kCpuSwapped,
     RuleTable::kIpv4,
     "5.2.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 16}},
    {{"KVN4420-10", "KVN4620", "KRT4220"}, RuleTable::kIpv6, "5.4.1", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {kCpuInOrder, RuleTable::kPacket, "5.3.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {kCpuSwapped, RuleTable::kPacket, "5.3.1", {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}},
};

// The modify-rule page's own loaders: the same tables, slots as its rule
// readers and detail views expect them. KRT4110's IPv4 slots repeat column
// 3 where the model has no column of their meaning.
const RuleArrayRow kModifyAccessRows[] = {
    {{"KVN4420-10", "KRT4220"},
     RuleTable::kEthernet,
     "3.1.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17}},
    {{"KRT4110"},
     RuleTable::kEthernet,
     "3.1.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 17, 17}},
    {{"KRT4310"}, RuleTable::kEthernet, "3.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, _, _}},
    {{"KRT4210"}, RuleTable::kEthernet, "2.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, _, _}},
    {{"KVN4520", "KVN4620"},
     RuleTable::kEthernet,
     "3.1.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 16, _, 15}},
    {{"KVN4420-10", "KRT4220"}, RuleTable::kIpv4, "3.2.1", {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                            10, 11, 12, 13, 14, 15, 16, 15, 18,
                                                            19, 20, 21, 22, 23, 24, 25}},
    {{"KRT4110"}, RuleTable::kIpv4, "3.2.1", {1, 2,  3,  4,  5, 6, 7,  3,  3,  10, 11, 12, 13,
                                              3, 15, 16, 15, 3, 3, 20, 21, 22, 3,  24, 3}},
    {{"KRT4310"}, RuleTable::kIpv4, "3.2.1", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              14, 15, 16, 15, 18, 19, 20, 21, 22, _,  _,  _}},
    {{"KRT4210"}, RuleTable::kIpv4, "2.2.1", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              14, 15, 16, 15, 18, 19, 20, 21, 22, _,  _,  _}},
    {{"KVN4520"}, RuleTable::kIpv4, "3.2.1", {1,  2,  E,  4,  5,  6,  7,  _,  _,  10, 11, 12, 13,
                                              14, 15, 16, 15, 18, 19, 20, 21, 23, _,  22, _}},
    {{"KVN4620"}, RuleTable::kIpv4, "3.2.1", {1,  2,  3,  4,  5,  6,  7,  27, 28, 10, 11, 12, 13,
                                              14, 15, 16, 15, 18, 19, 20, 21, 23, _,  22, _}},
    {{"KVN4420-10", "KRT4220"},
     RuleTable::kIpv6,
     "3.4.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    {{"KRT4310"}, RuleTable::kIpv6, "3.4.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 13, _}},
    {{"KVN4520"}, RuleTable::kIpv6, "3.4.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, E, 12}},
    {{"KVN4620"}, RuleTable::kIpv6, "3.4.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, _, 14}},
    {{"KVN4420-10", "KVN4620", "KRT4220"},
     RuleTable::kPacket,
     "3.7.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, _, 11, 12, 20, 16, 17, 18}},
    {{"KRT4110"},
     RuleTable::kPacket,
     "3.9.1",
     {1, 2, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 24, 28, 29, 30, 33}},
    {{"KRT4310"},
     RuleTable::kPacket,
     "3.3.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 14, 12, _, _, _}},
    {{"KRT4210"},
     RuleTable::kPacket,
     "2.3.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 14, _, _, _, _}},
};

// KRT4210 and KRT4310 have no CPU port column (their CPU writers send
// none); KVN4620's CPU Ethernet slot 5 stays empty rather than showing its
// port bitmap as the 802.1P priority.
const std::initializer_list<std::string_view> kModifyCpuInOrder = {"KVN4420-10", "KRT4110",
                                                                   "KRT4220"};
// Their rows end in E, so the last slot of their Ethernet, IPv4 and packet arrays stays empty.
const std::initializer_list<std::string_view> kModifyCpuNoPorts = {"KRT4210", "KRT4310"};
const RuleArrayRow kModifyCpuRows[] = {
    {kModifyCpuInOrder, RuleTable::kEthernet, "5.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {kModifyCpuNoPorts, RuleTable::kEthernet, "5.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, E}},
    {{"KVN4520"}, RuleTable::kEthernet, "5.1.1", {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}},
    {{"KVN4620"}, RuleTable::kEthernet, "5.1.1", {1, 2, 3, 4, 5, E, 7, 8, 10, 9}},
    {kModifyCpuInOrder,
     RuleTable::kIpv4,
     "5.2.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    {kModifyCpuNoPorts,
     RuleTable::kIpv4,
     "5.2.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, E}},
    {kCpuSwapped,
     RuleTable::kIpv4,
     "5.2.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 16}},
    {{"KVN4420-10", "KRT4110", "KRT4220", "KRT4210", "KVN4520", "KVN4620"},
     RuleTable::kIpv6,
     "5.4.1",
     {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {{"KRT4310"}, RuleTable::kIpv6, "5.4.1", {1, 2, 3, 4, 5, 6, 7, 8, E}},
    {kModifyCpuInOrder, RuleTable::kPacket, "5.3.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {kModifyCpuNoPorts, RuleTable::kPacket, "5.3.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, E}},
    {kCpuSwapped, RuleTable::kPacket, "5.3.1", {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}},
};

bool Names(const RuleArrayRow& row, std::string_view model) {
  return std::find(row.models.begin(), row.models.end(), model) != row.models.end();
}

// The last arc of an OID text; -1 when it has none.
int LastArc(std::string_view oid) {
  // For example, "1.3.6.1.4.1.171.12.9.5.2.1.17" gives 17. Text without a '.' gives -1, and so
  // does a last arc for which DigitsValue has no value.
  const std::size_t point = oid.rfind('.');
  if (point == std::string_view::npos)
    return -1;
  return platform::DigitsValue(oid.substr(point + 1)).value_or(-1);
}

}  // namespace

// Returns a span over the member array itself, so writes through it change the table. A value
// outside the four enumerators gets an empty span.
std::span<std::string> RuleOidTable::Slots(RuleTable table) {
  switch (table) {
    case RuleTable::kEthernet:
      return m_strEthRuleOid;
    case RuleTable::kIpv4:
      return m_strIpv4RuleOid;
    case RuleTable::kIpv6:
      return m_strIpv6RuleOid;
    case RuleTable::kPacket:
      return m_strPacketRuleOid;
  }
  return {};
}

std::span<const std::string> RuleOidTable::Slots(RuleTable table) const {
  // The const_cast only selects the non-const overload; the span handed back is read-only.
  return const_cast<RuleOidTable*>(this)->Slots(table);
}

const std::string& RuleOidTable::AtSlot(RuleTable table, std::size_t slot) const {
  static const std::string kNone;
  const auto slots = Slots(table);
  // An out-of-range slot returns a shared static empty string. A reference into the table shows
  // whatever a later load puts in that slot.
  return slot < slots.size() ? slots[slot] : kNone;
}

// Returns the first non-empty slot whose last arc equals `column`. Modify rows that repeat a
// column, such as 15 or 3, yield the first slot holding it, and a column no slot holds gives the
// static empty string.
const std::string& RuleOidTable::OfColumn(RuleTable table, int column) const {
  static const std::string kNone;
  for (const std::string& oid : Slots(table)) {
    // Empty slots are skipped before LastArc, so they never match.
    if (!oid.empty() && LastArc(oid) == column)
      return oid;
  }
  return kNone;
}

namespace {

bool LoadRows(std::span<const RuleArrayRow> rows, std::string_view model, RuleOidTable& table) {
  // Cleared first, so a false return leaves every slot empty.
  table = {};
  // The gate is IsAclModel, not whether some row names the model. An ACL model that no row of a
  // table names still gets true, with that table's slots all empty, as happens for one model's
  // IPv6 slots in access mode.
  if (!IsAclModel(model))
    return false;
  for (const RuleArrayRow& row : rows) {
    if (!Names(row, model))
      continue;
    const std::span<std::string> slots = table.Slots(row.table);
    std::size_t slot = 0;
    // For example, in the row with table OID "2.1.1", slot 10 has column 13 and gets
    // "1.3.6.1.4.1.171.12.9.2.1.1.13".
    for (const int column : row.columns) {
      if (column != kUnset && column != kEmpty)
        slots[slot] =
            std::string(kTablePrefix) + std::string(row.tableOid) + "." + std::to_string(column);
      // The slot index advances for markers too, so each column lands at its list position.
      ++slot;
    }
  }
  return true;
}

}  // namespace

bool LoadRuleOids(AclMode mode, std::string_view model, RuleOidTable& table) {
  // Any mode other than kAccess takes the CPU rows.
  return LoadRows(mode == AclMode::kAccess ? std::span<const RuleArrayRow>(kAccessRows) : kCpuRows,
                  model, table);
}

bool LoadModifyRuleOids(AclMode mode, std::string_view model, RuleOidTable& table) {
  // Same loader; the modify-rule sets give some models their own slots, such as repeated columns
  // where a model has no column of that meaning.
  return LoadRows(
      mode == AclMode::kAccess ? std::span<const RuleArrayRow>(kModifyAccessRows) : kModifyCpuRows,
      model, table);
}

std::optional<SaveConfigurationSet> RuleSaveConfigurationOf(std::string_view model) {
  // The profile pages' access-mode SET, in either mode.
  return SaveConfigurationOf(AclMode::kAccess, model);
}

bool WideRulePortBitmap(std::string_view model) {
  // Forwards the model's wideRulePortBitmap trait from TraitsOf.
  return TraitsOf(model).wideRulePortBitmap;
}

}  // namespace corvane
