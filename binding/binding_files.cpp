/*
 * Converts binding rows to and from text: bind.ini in the current directory uses
 * kBindIniSeparator, and backup files use kBackupSeparator. A row is five fields (IP, MAC, ports,
 * status, mode), joined by JoinRowFields and split by SplitRowFields. Backup rows are split by
 * TerminatedPieces instead, so a port list that holds the separator stays in one field. ReadBackup
 * keeps only the rows IsValidBindingEntry accepts and counts the others as skipped, while
 * LoadBindIni keeps every row unchecked.
 */
#include "binding/binding_files.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "binding/ip_text.h"
#include "framework/conversions/port_list_check.h"
#include "framework/rows_file/rows_file.h"
#include "platform/base/hex.h"

namespace tessmar {
namespace {

constexpr std::size_t kFieldCount = 5;
constexpr std::size_t kMacDigits = 12;
constexpr std::string_view kIniExtension = ".ini";
// The empty text is listed so that a row with no status or mode still counts as valid.
constexpr std::string_view kStatuses[] = {"", "Active", "InActive"};
constexpr std::string_view kModes[] = {"", "ARP", "ACL"};

// The pieces of `row` at every separator; text after the last separator
// ends no field and is left out.
std::vector<std::string_view> TerminatedPieces(std::string_view row, std::string_view separator) {
  std::vector<std::string_view> pieces;
  // For example, "a,b,c" split at "," gives {"a", "b"}, because "c" is not followed by a
  // separator.
  for (std::size_t at = row.find(separator); at != std::string_view::npos;
       at = row.find(separator)) {
    pieces.push_back(row.substr(0, at));
    row.remove_prefix(at + separator.size());
  }
  return pieces;
}

bool IsMac(std::string_view text) {
  return text.size() == kMacDigits && platform::IsHexDigits(text);
}

template <std::size_t N>
bool OneOf(std::string_view text, const std::string_view (&allowed)[N]) {
  return std::find(std::begin(allowed), std::end(allowed), text) != std::end(allowed);
}

std::vector<std::string> RowsOf(const std::vector<BindingEntry>& entries,
                                std::string_view separator) {
  std::vector<std::string> rows;
  rows.reserve(entries.size());
  for (const BindingEntry& entry : entries)
    rows.push_back(BindingRowText(entry, separator));
  return rows;
}

}  // namespace

std::string BindingRowText(const BindingEntry& entry, std::string_view separator) {
  const std::string fields[] = {entry.ip, entry.mac, entry.port, entry.status, entry.mode};
  return framework::JoinRowFields(fields, separator);
}

std::vector<std::string> SplitRowFields(std::string_view row, std::string_view separator,
                                        std::size_t count) {
  std::vector<std::string> fields(count);
  std::size_t start = 0;
  for (std::string& field : fields) {
    const std::size_t end = row.find(separator, start);
    if (end == std::string_view::npos) {
      start = 0;  // the next field is searched from the beginning again
      continue;
    }
    field = std::string(row.substr(start, end - start));
    start = end + separator.size();
  }
  return fields;
}

BindingEntry SplitBindingRow(std::string_view row, std::string_view separator) {
  std::vector<std::string> fields = SplitRowFields(row, separator, kFieldCount);
  return {std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3]),
          std::move(fields[4])};
}

BindingEntry SplitBackupRow(std::string_view row) {
  const std::vector<std::string_view> pieces = TerminatedPieces(row, kBackupSeparator);
  // With fewer than five terminated pieces there is no room for a split port list, so the plain
  // five-field split is used.
  if (pieces.size() < kFieldCount)
    return SplitBindingRow(row, kBackupSeparator);
  std::string port;
  // Everything between the MAC (piece 1) and the last two pieces is port text, joined again with
  // the separator. For example, six pieces {ip, mac, "1", "3", status, mode} give the port "1" +
  // separator + "3", and five pieces give pieces[2] alone.
  for (std::size_t i = 2; i + 2 < pieces.size(); ++i) {
    if (i > 2)
      port += kBackupSeparator;
    port += pieces[i];
  }
  return {std::string(pieces[0]), std::string(pieces[1]), std::move(port),
          std::string(pieces[pieces.size() - 2]), std::string(pieces.back())};
}

bool IsValidBindingEntry(const BindingEntry& entry, int portCount, PortRule rule) {
  const bool portsValid = rule == PortRule::kTyped
                              ? framework::IsValidPortList(entry.port, portCount)
                              : framework::IsPortListWithin(entry.port, portCount);
  // IsMac needs exactly 12 hexadecimal digits, so a MAC written with separators between its bytes
  // fails here.
  return Ipv4Index(entry.ip) && IsMac(entry.mac) && !entry.port.empty() && portsValid &&
         OneOf(entry.status, kStatuses) && OneOf(entry.mode, kModes);
}

platform::Result<std::string> BindIniPath() {
  return framework::CurrentDirectoryFile(kBindIniName);
}

platform::Result<void> SaveBindIni(const std::vector<BindingEntry>& entries) {
  const platform::Result<std::string> path = BindIniPath();
  if (!path)
    return path.error();
  // bind.ini is written with kReplaceFile, while WriteBackup uses kKeepOtherSections on the file
  // the person chose.
  return framework::WriteRowsFile(*path, RowsOf(entries, kBindIniSeparator),
                                  framework::RowsFileWrite::kReplaceFile);
}

platform::Result<std::vector<BindingEntry>> LoadBindIni() {
  const platform::Result<std::string> path = BindIniPath();
  if (!path)
    return path.error();
  const platform::Result<std::vector<std::string>> rows = framework::ReadRowsFile(*path);
  if (!rows)
    return rows.error();
  std::vector<BindingEntry> entries;
  for (const std::string& row : *rows)
    entries.push_back(SplitBindingRow(row, kBindIniSeparator));
  return entries;
}

std::string BackupPath(std::string_view chosen) {
  std::string lower(chosen);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string path(chosen);
  // The extension is looked for anywhere in the lowercased text, so "Bind.INI" and "a.ini.bak" get
  // nothing added, while "bind.txt" becomes "bind.txt.ini".
  if (lower.find(kIniExtension) == std::string::npos)
    path += kIniExtension;
  return path;
}

platform::Result<void> WriteBackup(const std::string& path,
                                   const std::vector<BindingEntry>& entries) {
  return framework::WriteRowsFile(path, RowsOf(entries, kBackupSeparator),
                                  framework::RowsFileWrite::kKeepOtherSections);
}

platform::Result<RestoredBackup> ReadBackup(const std::string& path, int portCount) {
  const platform::Result<std::vector<std::string>> rows = framework::ReadRowsFile(path);
  if (!rows)
    return rows.error();
  RestoredBackup restored;
  for (const std::string& row : *rows) {
    BindingEntry entry = SplitBackupRow(row);
    // A row that fails any check is dropped whole, and only the count of such rows is kept.
    if (IsValidBindingEntry(entry, portCount))
      restored.entries.push_back(std::move(entry));
    else
      ++restored.skipped;
  }
  return restored;
}

}  // namespace tessmar
