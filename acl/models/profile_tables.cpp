/*
 * Maps each switch model, ACL mode and wizard page to the column OIDs its loaders put into an
 * AclOidTable. It also holds each model's highest profile ID for the add-profile page and its
 * save-configuration SET. Named SlotPatterns each describe runs of slots filled with consecutive
 * columns of one table. A LoaderRow lists, for each page, the blank-separated pattern names to
 * apply, and LoadAclOids resolves and applies them in order after emptying the table. TablePrefix
 * builds every table OID, taking the access tables' group from the model's traits, and
 * ProfileStatusColumn reuses it to name each profile table's row status column.
 */
#include "acl/models/profile_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "acl/models/model_traits.h"

namespace corvane {
namespace {

// The ACL tables, each under 1.3.6.1.4.1.171.12.9. The access tables of
// KRT4210 are older ones under .1 in place of .2, in the same roles.
enum class AclTable : std::uint8_t {
  kEthernetTable,
  kIpv4Table,
  kOffsetTable,
  kIpv6Table,
  kChunkTable,
  kCpuEthernetTable,
  kCpuIpv4Table,
  kCpuPacketTable,
  kCpuIpv6Table,
};
using enum AclTable;
using enum OidArray;

// Builds a table's entry OID. Only the four access tables take their group from the
// olderAccessTables trait; the chunk table and the four CPU tables have fixed groups. For
// kIpv4Table, a model without the trait gets "1.3.6.1.4.1.171.12.9.2.2.1" and a model with it gets
// "1.3.6.1.4.1.171.12.9.1.2.1".
std::string TablePrefix(AclTable table, std::string_view model) {
  const std::string_view group = TraitsOf(model).olderAccessTables ? "1" : "2";
  const std::string base = "1.3.6.1.4.1.171.12.9.";
  switch (table) {
    case kEthernetTable:
      return base + std::string(group) + ".1.1";
    case kIpv4Table:
      return base + std::string(group) + ".2.1";
    case kOffsetTable:
      return base + std::string(group) + ".3.1";
    case kIpv6Table:
      return base + std::string(group) + ".4.1";
    case kChunkTable:
      // The chunk table stays under group 2 whatever the trait says.
      return base + "2.8.1";
    case kCpuEthernetTable:
      return base + "4.1.1";
    case kCpuIpv4Table:
      return base + "4.2.1";
    case kCpuPacketTable:
      return base + "4.3.1";
    case kCpuIpv6Table:
      return base + "4.4.1";
  }
  // Only a value outside the listed enumerators reaches here, and it yields empty text.
  return {};
}

// Slots first..last of `array` get the table's columns from `column` on;
// column 0 puts empty text into them.
struct SlotRun {
  // The array of the AclOidTable whose slots this run fills.
  OidArray array;
  // first and last count from 1 and are inclusive; Apply writes each slot s at index s - 1.
  std::uint8_t first;
  std::uint8_t last;
  AclTable table;
  // The column put into slot `first`. Each later slot takes the next column, so slot s gets column
  // + (s - first).
  std::uint8_t column;
};

// Only the first runCount entries of runs are read; the rest keep their default values and are
// ignored.
struct SlotPattern {
  std::string_view name;
  std::array<SlotRun, 3> runs;
  std::uint8_t runCount;
};

// The ways the loaders fill the arrays, named as in the loader tables below.
constexpr std::array kPatterns = {
    SlotPattern{"E10", {{{kEthernet, 1, 10, kEthernetTable, 1}}}, 1},
    SlotPattern{"E9", {{{kEthernet, 1, 9, kEthernetTable, 1}}}, 1},
    SlotPattern{"E8", {{{kEthernet, 1, 8, kEthernetTable, 1}}}, 1},
    SlotPattern{"EK",
                {{{kEthernet, 1, 8, kEthernetTable, 1},
                  {kEthernet, 9, 9, kEthernetTable, 11},
                  {kEthernet, 10, 10, kEthernetTable, 10}}},
                3},
    SlotPattern{"I22", {{{kIpv4, 1, 22, kIpv4Table, 1}}}, 1},
    SlotPattern{"I20", {{{kIpv4, 1, 20, kIpv4Table, 1}}}, 1},
    SlotPattern{"I19", {{{kIpv4, 1, 19, kIpv4Table, 1}}}, 1},
    SlotPattern{"IK",
                {{{kIpv4, 1, 19, kIpv4Table, 1},
                  {kIpv4, 20, 20, kIpv4Table, 23},
                  {kIpv4, 21, 22, kIpv4Table, 21}}},
                3},
    SlotPattern{"IK19", {{{kIpv4, 1, 19, kIpv4Table, 1}, {kIpv4, 20, 20, kIpv4Table, 23}}}, 2},
    SlotPattern{"IV",
                {{{kIpv4, 1, 1, kIpv4Table, 1},
                  {kIpv4, 2, 2, kIpv4Table, 6},
                  {kIpv4, 3, 19, kIpv4Table, 3}}},
                3},
    SlotPattern{"IV4",
                {{{kIpv4, 1, 1, kIpv4Table, 1},
                  {kIpv4, 3, 7, kIpv4Table, 3},
                  {kIpv4, 10, 19, kIpv4Table, 10}}},
                3},
    SlotPattern{"V9", {{{kIpv6, 1, 9, kIpv6Table, 1}}}, 1},
    SlotPattern{"V8", {{{kIpv6, 1, 8, kIpv6Table, 1}}}, 1},
    SlotPattern{"V7", {{{kIpv6, 1, 7, kIpv6Table, 1}}}, 1},
    SlotPattern{"VK",
                {{{kIpv6, 1, 7, kIpv6Table, 1},
                  {kIpv6, 8, 8, kIpv6Table, 10},
                  {kIpv6, 9, 9, kIpv6Table, 9}}},
                3},
    SlotPattern{"P7", {{{kPacket, 1, 7, kOffsetTable, 1}}}, 1},
    SlotPattern{"PC", {{{kPacket, 7, 7, kChunkTable, 14}}}, 1},
    SlotPattern{"C14", {{{kChunk, 1, 14, kChunkTable, 1}}}, 1},
    SlotPattern{"CK", {{{kChunk, 1, 14, kChunkTable, 1}, {kChunk, 15, 15, kChunkTable, 17}}}, 2},
    SlotPattern{"CE8", {{{kEthernet, 1, 8, kCpuEthernetTable, 1}}}, 1},
    SlotPattern{"CE8x",
                {{{kEthernet, 1, 5, kCpuEthernetTable, 1},
                  {kEthernet, 6, 6, kCpuEthernetTable, 0},
                  {kEthernet, 7, 8, kCpuEthernetTable, 7}}},
                3},
    SlotPattern{"CI19", {{{kIpv4, 1, 19, kCpuIpv4Table, 1}}}, 1},
    SlotPattern{"CV7", {{{kIpv6, 1, 7, kCpuIpv6Table, 1}}}, 1},
    SlotPattern{"CP7", {{{kPacket, 1, 7, kCpuPacketTable, 1}}}, 1},
};

// Per model, the patterns of the five pages' loaders, in the order of
// AclOidPage: add-profile, rule profile selection, modify-profile,
// confirmation, modify-rule. The add-profile page reads every model's CPU
// IPv6 table, for the IDs in use there, also where it offers no CPU IPv6
// profile.
struct LoaderRow {
  std::string_view model;
  // The pattern names for each page, separated by blanks and indexed by the AclOidPage value. A
  // name that matches no SlotPattern is skipped without notice.
  std::array<std::string_view, 5> patterns;
};

// Patterns are applied in the listed order, so where two of them write the same slot, the later
// one wins.
constexpr std::array<LoaderRow, 7> kAccessLoaders = {{
    {"KVN4420-10", {"E10 I22 V9", "E10 I22 V9", "E10 I22 V9 PC", "E10 I22 V9 C14", "E10 I22 V9"}},
    {"KRT4110", {"E10 I22 P7", "E10 I22 P7", "E10 I22 P7", "E10 I22 P7", "E10 I22"}},
    {"KRT4210", {"E9 I20 P7", "E8 I19 P7", "E8 I19 P7", "E8 I19 P7", "E8 I19 P7"}},
    {"KRT4310", {"E9 I20 V8 P7", "E9 I20 V8 P7", "E8 I19 V7 P7", "E10 I22 V9 P7", "E8 I19 V7 P7"}},
    {"KVN4520", {"E8 IV V7", "E8 IV4 V7", "E8 IV V7", "E10 I22 V9 C14", "E8 IV V7"}},
    {"KVN4620", {"E10 I22 V9", "E10 I22 V9", "E8 I19 V7 PC", "E10 I22 V9 C14", "E8 IV V7"}},
    {"KRT4220", {"EK IK VK", "EK IK VK", "EK IK VK PC", "EK IK19 VK CK", "EK IK VK"}},
}};

// The CPU rows differ from one page to another only where two models' confirmation pages leave out
// CV7. Their CPU IPv6 slots stay empty on that page.
constexpr std::array<LoaderRow, 7> kCpuLoaders = {{
    {"KVN4420-10",
     {"CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7",
      "CE8 CI19 CV7 CP7"}},
    {"KRT4110",
     {"CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CP7",
      "CE8 CI19 CV7 CP7"}},
    {"KRT4210",
     {"CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7",
      "CE8 CI19 CV7 CP7"}},
    {"KRT4310",
     {"CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7",
      "CE8 CI19 CV7 CP7"}},
    {"KVN4520",
     {"CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CP7",
      "CE8 CI19 CV7 CP7"}},
    {"KVN4620",
     {"CE8x CI19 CV7 CP7", "CE8x CI19 CV7 CP7", "CE8x CI19 CV7 CP7", "CE8x CI19 CV7 CP7",
      "CE8x CI19 CV7 CP7"}},
    {"KRT4220",
     {"CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7", "CE8 CI19 CV7 CP7",
      "CE8 CI19 CV7 CP7"}},
}};

struct ExtrasRow {
  std::string_view model;
  AddProfileExtras access;
  AddProfileExtras cpu;
};

// AddProfileExtrasOf hands back the access or the cpu value by mode. An access value of 6, for
// example, offers IDs 1 to 6.
constexpr std::array<ExtrasRow, 7> kExtras = {{
    {"KVN4420-10", {200}, {5}},
    {"KRT4110", {256}, {3}},
    {"KRT4210", {255}, {5}},
    {"KRT4310", {255}, {10}},
    {"KVN4520", {6}, {5}},
    {"KVN4620", {14}, {5}},
    {"KRT4220", {6}, {5}},
}};

// Six of the seven save rows share this OID; one row names its own.
constexpr std::string_view kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

struct SaveRow {
  std::string_view model;
  std::string_view oid;
  std::string_view accessValue;
  std::string_view cpuValue;
};

// SaveConfigurationOf picks accessValue or cpuValue by mode; only one row has two different
// values.
constexpr std::array<SaveRow, 7> kSaveSets = {{
    {"KVN4420-10", kSaveOid, "5", "5"},
    {"KRT4110", kSaveOid, "5", "5"},
    {"KRT4210", kSaveOid, "3", "3"},
    {"KRT4310", kSaveOid, "5", "5"},
    {"KVN4520", kSaveOid, "5", "5"},
    {"KVN4620", "1.3.6.1.4.1.171.12.1.2.18.4.0", "3", "4"},
    {"KRT4220", kSaveOid, "5", "5"},
}};

// Linear search on exact model text: the first matching row wins, and the result is nullptr when
// no row matches. Every table passed in is a namespace-scope constant, so the pointer stays valid.
template <class Row, std::size_t N>
const Row* FindModel(const std::array<Row, N>& rows, std::string_view model) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.model == model; });
  return found == rows.end() ? nullptr : &*found;
}

// Exact name match against kPatterns. The result is nullptr for an unknown name, and LoadAclOids
// then ignores that name.
const SlotPattern* FindPattern(std::string_view name) {
  const auto found = std::find_if(kPatterns.begin(), kPatterns.end(),
                                  [&](const SlotPattern& p) { return p.name == name; });
  return found == kPatterns.end() ? nullptr : &*found;
}

// Writes each run's slots into the array the run names. For example, IV4's run {kIpv4, 3, 7,
// kIpv4Table, 3} sets slot 5 (index 4) to prefix + ".5", because 3 + (5 - 3) = 5. IV4 leaves slots
// 2, 8 and 9 as they were. CE8x gives slot 6 column 0, which puts the empty text there.
void Apply(const SlotPattern& pattern, std::string_view model, AclOidTable& table) {
  for (std::size_t r = 0; r < pattern.runCount; ++r) {
    const SlotRun& run = pattern.runs[r];
    // The span must hold at least `last` entries, since slot - 1 indexes it directly.
    const std::span<std::string> slots = table.Slots(run.array);
    const std::string prefix = TablePrefix(run.table, model);
    for (int slot = run.first; slot <= run.last; ++slot) {
      slots[slot - 1] = run.column == 0
                            ? std::string()
                            : prefix + "." + std::to_string(run.column + (slot - run.first));
    }
  }
}

}  // namespace

bool IsAclModel(std::string_view model) {
  return std::find(std::begin(kAclModels), std::end(kAclModels), model) != std::end(kAclModels);
}

// Clears the table first, so nothing from an earlier model or mode remains, even when the function
// returns false.
bool LoadAclOids(AclOidPage page, AclMode mode, std::string_view model, AclOidTable& table) {
  table = {};
  const LoaderRow* row = FindModel(mode == AclMode::kAccess ? kAccessLoaders : kCpuLoaders, model);
  if (!row)
    return false;
  // The page's underlying value indexes the five patterns. The AclOidPage enumerators must keep
  // the order of the loader rows' entries.
  std::string_view names = row->patterns[static_cast<std::size_t>(page)];
  // Splits on single blanks: "E10 I22 V9" yields "E10", then "I22", then "V9". An empty piece, as
  // from two blanks, matches no pattern and is skipped.
  while (!names.empty()) {
    const std::size_t blank = names.find(' ');
    const std::string_view name = names.substr(0, blank);
    if (const SlotPattern* pattern = FindPattern(name))
      Apply(*pattern, model, table);
    // For the last name, find gave npos, so names becomes empty and the loop ends.
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  // True once the model has a row, even if none of the row's names matched a pattern.
  return true;
}

std::optional<std::string> ProfileStatusColumn(AclMode mode, std::string_view model,
                                               ProfileType kind) {
  // Checked first, so a model outside kAclModels gets nothing whatever the kind.
  if (!IsAclModel(model))
    return std::nullopt;
  // The status column of each kind of table, the same on every model.
  constexpr int kEthernetStatus = 8;
  constexpr int kIpv4Status = 19;
  constexpr int kIpv6Status = 7;
  constexpr int kOffsetStatus = 7;
  constexpr int kChunkStatus = 14;
  // Appends the status column to the table prefix. For example, CPU IPv4 gives
  // "1.3.6.1.4.1.171.12.9.4.2.1.19".
  const auto column = [&](AclTable table, int status) {
    return TablePrefix(table, model) + "." + std::to_string(status);
  };
  const bool cpu = mode == AclMode::kCpu;
  switch (kind) {
    case ProfileType::kEthernet:
      return column(cpu ? kCpuEthernetTable : kEthernetTable, kEthernetStatus);
    case ProfileType::kIpv4:
      return column(cpu ? kCpuIpv4Table : kIpv4Table, kIpv4Status);
    case ProfileType::kIpv6:
      // In CPU mode the IPv6 column is returned without asking HasIpv6Profiles.
      if (cpu)
        return column(kCpuIpv6Table, kIpv6Status);
      if (!HasIpv6Profiles(mode, model))
        return std::nullopt;
      return column(kIpv6Table, kIpv6Status);
    case ProfileType::kPacketContent:
      if (cpu)
        return column(kCpuPacketTable, kOffsetStatus);
      // In access mode, packet content gives nothing when HasPacketContentProfiles is false.
      // Otherwise UsesChunkForm chooses between the chunk table's column 14 and the offset table's
      // column 7.
      if (!HasPacketContentProfiles(mode, model))
        return std::nullopt;
      return UsesChunkForm(mode, model) ? column(kChunkTable, kChunkStatus)
                                        : column(kOffsetTable, kOffsetStatus);
  }
  // Only a ProfileType outside the four enumerators reaches here.
  return std::nullopt;
}

std::vector<std::string> ProfileStatusColumns(AclMode mode, std::string_view model) {
  std::vector<std::string> columns;
  // Kinds for which ProfileStatusColumn gives nothing are dropped, so a model outside kAclModels
  // yields an empty vector.
  for (const ProfileType kind : kProfileTypes) {
    if (std::optional<std::string> column = ProfileStatusColumn(mode, model, kind))
      columns.push_back(std::move(*column));
  }
  return columns;
}

std::optional<AddProfileExtras> AddProfileExtrasOf(AclMode mode, std::string_view model) {
  const ExtrasRow* row = FindModel(kExtras, model);
  // A model with no row gives nothing in either mode.
  if (!row)
    return std::nullopt;
  return mode == AclMode::kAccess ? row->access : row->cpu;
}

std::optional<SaveConfigurationSet> SaveConfigurationOf(AclMode mode, std::string_view model) {
  const SaveRow* row = FindModel(kSaveSets, model);
  if (!row)
    return std::nullopt;
  // Both views point at string literals, which have static storage, so they outlive the returned
  // set.
  return SaveConfigurationSet{row->oid,
                              mode == AclMode::kAccess ? row->accessValue : row->cpuValue};
}

}  // namespace corvane
