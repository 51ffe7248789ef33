#include "acl/staging/staging_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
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

constexpr std::array<StagingFile, 14> kFiles = {{
    {StagingKind::kEthernetProfiles, "ACLEthernet.ini", 10, 10, kProfiles},
    {StagingKind::kIpv4Profiles, "ACLIpv4.ini", 22, 22, kProfiles},
    {StagingKind::kIpv6Profiles, "ACLIpv6.ini", 9, 9, kProfiles},
    {StagingKind::kPacketProfilesOffsetForm, "ACPacket.ini", 7, 7, kProfiles},
    {StagingKind::kPacketProfilesChunkForm, "ACPacket.ini", 15, 15, kProfiles},
    {StagingKind::kEthernetRules, "ACLEthrule.ini", 15, 15, kRules},
    {StagingKind::kCpuEthernetRules, "ACLCpuEthrule.ini", 10, 10, kRules},
    {StagingKind::kIpv4Rules, "ACLIpv4rule.ini", 25, 25, kRules},
    // The CPU IPv4 and IPv6 rule files are read with the access mode's
    // field count: the fields their pages do not write read as empty.
    {StagingKind::kCpuIpv4Rules, "ACLCPUIpv4rule.ini", 17, 25, kRules},
    {StagingKind::kIpv6Rules, "ACLIpv6rule.ini", 14, 14, kRules},
    {StagingKind::kCpuIpv6Rules, "ACLCPUIpv6rule.ini", 9, 14, kRules},
    {StagingKind::kPacketRulesIndexForm, "ACLPacketrule.ini", 18, 18, kRules},
    {StagingKind::kPacketRulesWindowForm, "ACLPacketrule.ini", 14, 14, kRules},
    {StagingKind::kCpuPacketRules, "ACLPacketrule.ini", 10, 10, kRules},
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

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstPrintable || byte == kDelete;
}

// Deletes every file of the kinds that hold rules (`rules`) or profiles.
bool DeleteFilesHolding(bool rules) {
  bool deleted = true;
  for (const StagingFile& file : kFiles) {
    if (file.holdsRules != rules)
      continue;
    const platform::Result<std::string> path = framework::CurrentDirectoryFile(file.name);
    if (!path) {
      deleted = false;
      continue;
    }
    std::error_code error;
    std::filesystem::remove(*path, error);  // false without error: it was not there
    if (error)
      deleted = false;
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

platform::Result<void> WriteStagingFile(StagingKind kind, std::span<const StagingRow> rows) {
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
  return framework::WriteRowsFile(*path, values, framework::RowsFileWrite::kReplaceFile);
}

platform::Result<std::vector<StagingRow>> ReadStagingFile(StagingKind kind) {
  const StagingFile& file = StagingFileOf(kind);
  const platform::Result<std::string> path = framework::CurrentDirectoryFile(file.name);
  if (!path)
    return path.error();
  const platform::Result<std::vector<std::string>> values = framework::ReadRowsFile(*path);
  if (!values)
    return values.error();
  std::vector<StagingRow> rows;
  rows.reserve(values->size());
  for (const std::string& value : *values)
    rows.push_back(SplitStagingFields(value, file.fieldsRead));
  return rows;
}

bool DeleteProfileStagingFiles() {
  return DeleteFilesHolding(kProfiles);
}

bool DeleteRuleStagingFiles() {
  return DeleteFilesHolding(kRules);
}

}  // namespace corvane
