#include "acl/staging/staging_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

#include "framework/rows_file/rows_file.h"

namespace corvane {
namespace {

constexpr std::string_view kFieldEnd = "?";
constexpr char kFieldEndChar = '?';
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

constexpr bool kProfiles = false;
constexpr bool kRules = true;

using M = StagingModes;

constexpr std::array<StagingFile, 14> kFiles = {{
    {StagingKind::kEthernetProfiles, "ACLEthernet.ini", 10, 10, kProfiles, M::kBoth},
    {StagingKind::kIpv4Profiles, "ACLIpv4.ini", 22, 22, kProfiles, M::kBoth},
    {StagingKind::kIpv6Profiles, "ACLIpv6.ini", 9, 9, kProfiles, M::kBoth},
    {StagingKind::kPacketProfilesOffsetForm, "ACPacket.ini", 7, 7, kProfiles, M::kBoth},
    {StagingKind::kPacketProfilesChunkForm, "ACPacket.ini", 15, 15, kProfiles, M::kAccess},
    {StagingKind::kEthernetRules, "ACLEthrule.ini", 15, 15, kRules, M::kAccess},
    {StagingKind::kCpuEthernetRules, "ACLCpuEthrule.ini", 10, 10, kRules, M::kCpu},
    {StagingKind::kIpv4Rules, "ACLIpv4rule.ini", 25, 25, kRules, M::kAccess},
    // The CPU IPv4 and IPv6 rule files are read with the access mode's
    // field count: the fields their pages do not write read as empty.
    {StagingKind::kCpuIpv4Rules, "ACLCPUIpv4rule.ini", 17, 25, kRules, M::kCpu},
    {StagingKind::kIpv6Rules, "ACLIpv6rule.ini", 14, 14, kRules, M::kAccess},
    {StagingKind::kCpuIpv6Rules, "ACLCPUIpv6rule.ini", 9, 14, kRules, M::kCpu},
    {StagingKind::kPacketRulesIndexForm, "ACLPacketrule.ini", 18, 18, kRules, M::kAccess},
    {StagingKind::kPacketRulesWindowForm, "ACLPacketrule.ini", 14, 14, kRules, M::kAccess},
    {StagingKind::kCpuPacketRules, "ACLPacketrule.ini", 10, 10, kRules, M::kCpu},
}};

// StagingFileOf finds a kind's file by its place in the table.
constexpr bool InKindOrder() {
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    if (kFiles[k].kind != static_cast<StagingKind>(k))
      return false;
  }
  return true;
}
static_assert(InKindOrder(), "kFiles lists the kinds in StagingKind order");

// The key beside each row of a file both modes share, and its values.
constexpr std::string_view kModeKey = "Mode";

std::string_view ModeCode(AclMode mode) {
  return mode == AclMode::kAccess ? "1" : "2";
}

AclMode OtherMode(AclMode mode) {
  return mode == AclMode::kAccess ? AclMode::kCpu : AclMode::kAccess;
}

// Whether `mode` stages rows of `modes`.
bool Stages(StagingModes modes, AclMode mode) {
  return modes == StagingModes::kBoth ||
         (modes == StagingModes::kAccess) == (mode == AclMode::kAccess);
}

// A row of a shared file belongs to the other mode only when it names it;
// a row that names no mode (or no mode known) is the reader's.
bool StagedBy(const framework::TaggedRow& row, AclMode mode) {
  return row.tag != ModeCode(OtherMode(mode));
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstPrintable || byte == kDelete;
}

// The rows the other mode staged in the shared file at `path`; none when it
// is missing or cannot be read (no mode could list its rows then).
std::vector<framework::TaggedRow> RowsOfOtherMode(const std::string& path, AclMode mode) {
  std::vector<framework::TaggedRow> kept;
  platform::Result<std::vector<framework::TaggedRow>> rows =
      framework::ReadTaggedRowsFile(path, kModeKey);
  if (!rows)
    return kept;
  for (framework::TaggedRow& row : *rows) {
    if (!StagedBy(row, mode))
      kept.push_back(std::move(row));
  }
  return kept;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);  // false without error: it was not there
  return !error;
}

// Deletes the rows `mode` staged (no mode: every row, the files whole) in
// the files of the kinds that hold rules (`rules`) or profiles.
bool DeleteRowsHolding(bool rules, std::optional<AclMode> mode) {
  bool deleted = true;
  std::vector<std::string_view> done;  // a file of several kinds is handled once
  for (const StagingFile& file : kFiles) {
    if (file.holdsRules != rules || std::find(done.begin(), done.end(), file.name) != done.end())
      continue;
    done.push_back(file.name);
    const platform::Result<std::string> path = framework::CurrentDirectoryFile(file.name);
    if (!path) {
      deleted = false;
      continue;
    }
    if (!mode || !SharedByModes(file)) {
      if (!mode || Stages(file.modes, *mode))
        deleted = RemoveFile(*path) && deleted;
      continue;
    }
    const std::vector<framework::TaggedRow> kept = RowsOfOtherMode(*path, *mode);
    deleted = (kept.empty() ? RemoveFile(*path)
                            : framework::WriteTaggedRowsFile(*path, kept, kModeKey).ok()) &&
              deleted;
  }
  return deleted;
}

}  // namespace

std::span<const StagingFile> StagingFiles() {
  return kFiles;
}

const StagingFile& StagingFileOf(StagingKind kind) {
  return kFiles[static_cast<std::size_t>(kind)];
}

bool SharedByModes(const StagingFile& file) {
  bool access = false;
  bool cpu = false;
  for (const StagingFile& other : kFiles) {
    if (other.name != file.name)
      continue;
    access = access || Stages(other.modes, AclMode::kAccess);
    cpu = cpu || Stages(other.modes, AclMode::kCpu);
  }
  return access && cpu;
}

bool IsStagingFieldText(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == kFieldEndChar || IsControl(c); });
}

std::string JoinStagingFields(const StagingRow& fields, std::size_t count) {
  std::string value;
  for (std::size_t k = 0; k < count; ++k) {
    if (k < fields.size())
      value += fields[k];
    value += kFieldEnd;
  }
  return value;
}

StagingRow SplitStagingFields(std::string_view value, std::size_t count) {
  StagingRow fields(count);
  for (std::size_t k = 0; k < count && !value.empty(); ++k) {
    const std::size_t end = value.find(kFieldEndChar);
    fields[k] = std::string(value.substr(0, end));
    value.remove_prefix(end == std::string_view::npos ? value.size() : end + 1);
  }
  return fields;
}

platform::Result<void> WriteStagingFile(StagingKind kind, AclMode mode,
                                        std::span<const StagingRow> rows) {
  const StagingFile& file = StagingFileOf(kind);
  std::vector<std::string> values;
  values.reserve(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const StagingRow& fields = rows[row];
    for (std::size_t k = 0; k < std::min(fields.size(), file.fieldsWritten); ++k) {
      if (!IsStagingFieldText(fields[k])) {
        return platform::Error{"field " + std::to_string(k) + " of row " + std::to_string(row) +
                               " holds \"?\" or a control character; " + std::string(file.name) +
                               " is left as it was"};
      }
    }
    values.push_back(JoinStagingFields(fields, file.fieldsWritten));
  }
  const platform::Result<std::string> path = framework::CurrentDirectoryFile(file.name);
  if (!path)
    return path.error();
  if (!SharedByModes(file))
    return framework::WriteRowsFile(*path, values, framework::RowsFileWrite::kReplaceFile);
  // The access mode's rows first, then the CPU mode's.
  std::vector<framework::TaggedRow> ours;
  ours.reserve(values.size());
  for (std::string& value : values)
    ours.push_back({std::move(value), std::string(ModeCode(mode))});
  std::vector<framework::TaggedRow> theirs = RowsOfOtherMode(*path, mode);
  std::vector<framework::TaggedRow>& first = mode == AclMode::kAccess ? ours : theirs;
  std::vector<framework::TaggedRow>& second = mode == AclMode::kAccess ? theirs : ours;
  first.insert(first.end(), std::make_move_iterator(second.begin()),
               std::make_move_iterator(second.end()));
  return framework::WriteTaggedRowsFile(*path, first, kModeKey);
}

platform::Result<std::vector<StagingRow>> ReadStagingFile(StagingKind kind, AclMode mode) {
  const StagingFile& file = StagingFileOf(kind);
  const platform::Result<std::string> path = framework::CurrentDirectoryFile(file.name);
  if (!path)
    return path.error();
  const platform::Result<std::vector<framework::TaggedRow>> values =
      framework::ReadTaggedRowsFile(*path, SharedByModes(file) ? kModeKey : std::string_view());
  if (!values)
    return values.error();
  std::vector<StagingRow> rows;
  rows.reserve(values->size());
  for (const framework::TaggedRow& value : *values) {
    if (StagedBy(value, mode))
      rows.push_back(SplitStagingFields(value.value, file.fieldsRead));
  }
  return rows;
}

bool DeleteProfileStagingFiles(AclMode mode) {
  return DeleteRowsHolding(kProfiles, mode);
}

bool DeleteRuleStagingFiles(AclMode mode) {
  return DeleteRowsHolding(kRules, mode);
}

bool DeleteProfileStagingFiles() {
  return DeleteRowsHolding(kProfiles, std::nullopt);
}

bool DeleteRuleStagingFiles() {
  return DeleteRowsHolding(kRules, std::nullopt);
}

}  // namespace corvane
