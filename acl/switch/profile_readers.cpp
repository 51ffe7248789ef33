#include "acl/switch/profile_readers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "acl/models/model_traits.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/switch_access/switch_io.h"
#include "framework/switch_access/table_readers.h"

namespace corvane {
namespace {

constexpr std::string_view kChunkPrefix = "1.3.6.1.4.1.171.12.9.2.8.1";
constexpr std::string_view kOffsetPrefix = "1.3.6.1.4.1.171.12.9.2.3.1";

// "0-6 9-16 18" -> 0, 1, ..., 6, 9, ..., 16, 18.
std::vector<int> NumbersOf(std::string_view ranges) {
  std::vector<int> numbers;
  while (!ranges.empty()) {
    const std::size_t blank = ranges.find(' ');
    const std::string_view range = ranges.substr(0, blank);
    const std::size_t dash = range.find('-');
    const int first = std::stoi(std::string(range.substr(0, dash)));
    const int last =
        dash == std::string_view::npos ? first : std::stoi(std::string(range.substr(dash + 1)));
    for (int n = first; n <= last; ++n)
      numbers.push_back(n);
    ranges = blank == std::string_view::npos ? std::string_view() : ranges.substr(blank + 1);
  }
  return numbers;
}

// The format of a hidden column: the same on every page, model and mode.
ValueFormat FormatOf(ProfileKind kind, int column) {
  switch (kind) {
    case ProfileKind::kEthernet:
      return column == 3 || column == 4 ? ValueFormat::kHex6 : ValueFormat::kPlain;
    case ProfileKind::kIpv4:
      if (column == 11 || column == 12)
        return ValueFormat::kHex2;
      return column == 17 ? ValueFormat::kHex4Blank : ValueFormat::kPlain;
    case ProfileKind::kIpv6:
      return column == 4 || column == 5 ? ValueFormat::kHex16 : ValueFormat::kPlain;
    case ProfileKind::kPacketChunk:
      return column > 0 && column < 13 && column % 3 == 0 ? ValueFormat::kHex4
                                                          : ValueFormat::kPlain;
    case ProfileKind::kPacketOffset:
      return column >= 1 && column <= 5 ? ValueFormat::kHex16 : ValueFormat::kPlain;
  }
  return ValueFormat::kPlain;
}

// KRT4220's name columns, by hidden column.
int NameColumnOf(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::kEthernet:
      return 8;
    case ProfileKind::kIpv4:
      return 19;
    case ProfileKind::kIpv6:
      return 7;
    case ProfileKind::kPacketChunk:
      return 14;
    case ProfileKind::kPacketOffset:
      return -1;
  }
  return -1;
}

OidArray ArrayOf(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::kEthernet:
      return OidArray::kEthernet;
    case ProfileKind::kIpv4:
      return OidArray::kIpv4;
    case ProfileKind::kIpv6:
      return OidArray::kIpv6;
    case ProfileKind::kPacketChunk:
      return OidArray::kChunk;
    case ProfileKind::kPacketOffset:
      return OidArray::kPacket;
  }
  return OidArray::kEthernet;
}

// A walk over places of the page's table; place k fills hidden column k.
TableWalk PageWalk(ProfileKind kind, std::string_view places, bool named, int width = 0) {
  TableWalk walk{.kind = kind, .nameColumn = named ? NameColumnOf(kind) : -1};
  for (int place : NumbersOf(places)) {
    walk.positions.push_back({.array = ArrayOf(kind),
                              .place = place,
                              .hiddenColumn = place,
                              .format = FormatOf(kind, place)});
  }
  walk.hiddenWidth =
      walk.positions.empty() ? width : std::max(width, walk.positions.back().hiddenColumn + 1);
  return walk;
}

// A walk over columns of a table whose OIDs the reader holds itself;
// position p fills hidden column p.
TableWalk LiteralWalk(ProfileKind kind, std::string_view prefix, std::string_view columns,
                      bool named) {
  TableWalk walk{.kind = kind, .nameColumn = named ? NameColumnOf(kind) : -1};
  for (int column : NumbersOf(columns)) {
    const int position = static_cast<int>(walk.positions.size());
    walk.positions.push_back({.literal = std::string(prefix) + "." + std::to_string(column),
                              .hiddenColumn = position,
                              .format = FormatOf(kind, position)});
  }
  walk.hiddenWidth = static_cast<int>(walk.positions.size());
  return walk;
}

// The access-profile readers, one row per model; the pages' readers of one
// model differ only where the row says. Which kinds of profile a model keeps,
// in which packet content form, and whether they carry a name is its traits
// row's to say (model_traits.h): a row holds only where the readers find
// them, and its IPv6 places and packet columns are read only for the kinds
// the model keeps.
struct AccessReaderRow {
  std::string_view model;
  std::string_view ethernetPlaces;
  std::string_view ipv4Places;
  std::string_view ipv6Places;
  std::string_view packetColumns;
  // Pages whose packet walk names its OIDs itself (the others take the
  // page's packet places, column c at place c-1).
  std::array<bool, 4> packetLiteralOn;
  // The IPv4 hidden rows' width on the add-profile and modify-profile pages.
  int wideIpv4Width;
};

constexpr std::array<bool, 4> kAllPages = {true, true, true, true};
constexpr std::array<bool, 4> kNoPage = {false, false, false, false};

// packetLiteralOn in ReaderPage order: add-profile, rule profile, modify
// profile, modify rule.
constexpr std::array<AccessReaderRow, 7> kAccessReaders = {{
    {"KVN4420-10", "0-9", "0-21", "0-8", "1-14", kAllPages, 0},
    {"KVN4620", "0-9", "0-21", "0-8", "1-14", kAllPages, 0},
    {"KRT4220", "0-9", "0-21", "0-8", "1-14 17", kAllPages, 0},
    {"KRT4110", "0-7", "0-6 9-16 18", "", "1-7", {false, false, true, true}, 22},
    {"KRT4310", "0-7", "0-18", "0-6", "1-7", {true, false, false, false}, 0},
    {"KVN4520", "0-7", "0 2-6 9-18", "0-6", "", kNoPage, 0},
    {"KRT4210", "0-7", "0-18", "", "1-7", kNoPage, 0},
}};

std::string_view PageClassOf(ReaderPage page) {
  switch (page) {
    case ReaderPage::kAddProfile:
      return "CACLStep2";
    case ReaderPage::kRuleProfile:
      return "CACLStep4";
    case ReaderPage::kModifyProfile:
      return "CACLModifyProfile";
    case ReaderPage::kModifyRule:
      return "CACLModifyRule";
  }
  return {};
}

ReaderPlan AccessPlan(ReaderPage page, const AccessReaderRow& row) {
  const std::size_t pageIndex = static_cast<std::size_t>(page);
  std::string model(row.model);
  std::replace(model.begin(), model.end(), '-', '_');
  const bool named = HasNamedProfiles(AclMode::kAccess, row.model);
  ReaderPlan plan{.model = std::string(row.model), .owner = "ACL", .nameCell = named};
  plan.name = std::string(PageClassOf(page)) +
              (page == ReaderPage::kRuleProfile ? "::ReadProfiles_" : "::ReadProfilesThread_") +
              model;
  const bool wide = page == ReaderPage::kAddProfile || page == ReaderPage::kModifyProfile;
  plan.walks.push_back(PageWalk(ProfileKind::kEthernet, row.ethernetPlaces, named));
  plan.walks.push_back(
      PageWalk(ProfileKind::kIpv4, row.ipv4Places, named, wide ? row.wideIpv4Width : 0));
  if (HasIpv6Profiles(AclMode::kAccess, row.model))
    plan.walks.push_back(PageWalk(ProfileKind::kIpv6, row.ipv6Places, named));
  if (HasPacketContentProfiles(AclMode::kAccess, row.model)) {
    const ProfileKind packetKind = UsesChunkForm(AclMode::kAccess, row.model)
                                       ? ProfileKind::kPacketChunk
                                       : ProfileKind::kPacketOffset;
    if (row.packetLiteralOn[pageIndex]) {
      const std::string_view prefix =
          packetKind == ProfileKind::kPacketChunk ? kChunkPrefix : kOffsetPrefix;
      plan.walks.push_back(LiteralWalk(packetKind, prefix, row.packetColumns, named));
    } else {
      std::string places;
      for (int column : NumbersOf(row.packetColumns))
        places += (places.empty() ? "" : " ") + std::to_string(column - 1);
      plan.walks.push_back(PageWalk(packetKind, places, named));
    }
  }
  return plan;
}

// The CPU readers walk the CPU tables through the page's OID table: Ethernet
// places 0-7, IPv4 0-18, IPv6 0-6, packet content 0-6. Every page walks the
// CPU IPv6 table: a profile there holds its ID as one of any other table
// does. The add-profile page lists its rows only for the models on which it
// offers CPU IPv6 profiles; on the others they tell the IDs in use alone.
ReaderPlan CpuPlan(ReaderPage page, std::string_view model) {
  ReaderPlan plan{.model = std::string(model), .owner = "CPU ACL"};
  const bool ipv6Listed = page != ReaderPage::kAddProfile || HasIpv6Profiles(AclMode::kCpu, model);
  switch (page) {
    case ReaderPage::kAddProfile:
      plan.name =
          ipv6Listed ? "CACLStep2::ReadCpuProfilesThread_IPv6" : "CACLStep2::ReadCpuProfilesThread";
      break;
    case ReaderPage::kRuleProfile:
      plan.name = "CACLStep4::ReadCpuProfiles";
      break;
    default:
      plan.name = std::string(PageClassOf(page)) + "::ReadCpuProfilesThread";
  }
  plan.walks.push_back(PageWalk(ProfileKind::kEthernet, "0-7", false));
  plan.walks.push_back(PageWalk(ProfileKind::kIpv4, "0-18", false));
  plan.walks.push_back(PageWalk(ProfileKind::kIpv6, "0-6", false));
  plan.walks.back().idsOnly = !ipv6Listed;
  plan.walks.push_back(PageWalk(ProfileKind::kPacketOffset, "0-6", false));
  return plan;
}

ProfileRow RowOf(const ReaderPlan& plan, const TableWalk& walk, const ResolvedWalk& resolved,
                 const std::string& index, const framework::WalkRow& values) {
  ProfileRow row{.kind = walk.kind, .index = index, .idsOnly = walk.idsOnly};
  row.hidden.resize(static_cast<std::size_t>(walk.hiddenWidth));
  for (std::size_t i = 0; i < resolved.positions.size(); ++i) {
    const ColumnPosition& position = *resolved.positions[i];
    row.hidden[static_cast<std::size_t>(position.hiddenColumn)] =
        FormatValue(framework::ValueAt(values, i), position.format);
  }
  row.summary = {row.hidden[0], std::string(TypeTextOf(walk.kind))};
  if (plan.nameCell)
    row.summary.push_back(walk.nameColumn >= 0
                              ? row.hidden[static_cast<std::size_t>(walk.nameColumn)]
                              : std::string());
  row.summary.push_back(plan.owner);
  return row;
}

}  // namespace

UINT HiddenListOf(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::kEthernet:
      return kEthernetList;
    case ProfileKind::kIpv4:
      return kIpv4List;
    case ProfileKind::kIpv6:
      return kIpv6List;
    case ProfileKind::kPacketChunk:
      return kPacketChunkList;
    case ProfileKind::kPacketOffset:
      return kPacketOffsetList;
  }
  return 0;
}

std::string_view TypeTextOf(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::kEthernet:
      return "Ethernet";
    case ProfileKind::kIpv4:
      return "IPv4";
    case ProfileKind::kIpv6:
      return "IPv6";
    case ProfileKind::kPacketChunk:
    case ProfileKind::kPacketOffset:
      return "Packet Content";
  }
  return {};
}

std::string FormatValue(const std::string& value, ValueFormat format) {
  switch (format) {
    case ValueFormat::kPlain:
      return value.substr(0, value.find('\0'));
    case ValueFormat::kHex2:
      return framework::BytesToHex(value, 2);
    case ValueFormat::kHex4:
      return framework::BytesToHex(value, 4);
    case ValueFormat::kHex4Blank:
      return framework::BytesToHex(value, 4) + " ";
    case ValueFormat::kHex6:
      return framework::BytesToHex(value, 6);
    case ValueFormat::kHex16:
      return framework::BytesToHex(value, 16);
  }
  return {};
}

std::optional<ReaderPlan> FindReaderPlan(ReaderPage page, AclMode mode, std::string_view model) {
  if (mode == AclMode::kCpu) {
    if (!IsAclModel(model))
      return std::nullopt;
    return CpuPlan(page, model);
  }
  for (const AccessReaderRow& row : kAccessReaders) {
    if (row.model == model)
      return AccessPlan(page, row);
  }
  return std::nullopt;
}

ResolvedWalk ResolveWalk(const TableWalk& walk, const AclOidTable& oids, std::string_view model) {
  return ResolveColumns(
      walk.positions, model, [&](const ColumnPosition& position) -> const std::string& {
        return position.literal.empty()
                   ? oids.At(position.array, static_cast<std::size_t>(position.place))
                   : position.literal;
      });
}

bool ReadProfiles(const ReaderPlan& plan, const ProfileReadTarget& target,
                  const std::function<bool(std::vector<ProfileRow>&&)>& onTable,
                  const std::function<bool()>& stopRequested,
                  const std::function<void()>& onCutShort) {
  const auto stop = [&] { return stopRequested && stopRequested(); };
  bool whole = true;
  for (const TableWalk& walk : plan.walks) {
    if (stop())
      return whole;
    const ResolvedWalk resolved = ResolveWalk(walk, target.oids, plan.model);
    if (resolved.oids.empty())
      continue;
    WalkedRows<ProfileRow> walked =
        WalkColumns<ProfileRow>(target.ip, target.readCommunity, resolved, stop,
                                [&](const std::string& index,
                                    const framework::WalkRow& values) -> std::optional<ProfileRow> {
                                  return RowOf(plan, walk, resolved, index, values);
                                });
    if (stop())
      return whole;
    if (!walked.rows.empty() && !onTable(std::move(walked.rows)))
      return whole && walked.reachedEnd;
    // Told at once, not after the later tables: each of them may wait out
    // a time-out of its own. The later tables are read all the same.
    if (!walked.reachedEnd && whole && onCutShort)
      onCutShort();
    whole = whole && walked.reachedEnd;
  }
  return whole;
}

}  // namespace corvane
