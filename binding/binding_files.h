// The binding table's files: "bind.ini", the working copy in the current
// directory that the binding table page writes on Next and the global
// parameter page reads, and the user's backup files. Both are rows files
// (framework/rows_file) of five fields a row: IP, MAC, Port, Status, Mode.
//
// - "bind.ini" separates fields with "?" and is replaced whole.
// - A backup separates them with "," and keeps the other sections of an
//   existing file. A Port text may hold "," itself ("1,3-5"): a backup row
//   is read with its IP and MAC as its first two fields, its Status and Mode
//   as its last two, and the port list as what stands between them. Restore
//   takes only rows whose every field is valid (IsValidBindingEntry) on a
//   switch of the port count it is given.
//
// Thread-safe: the functions share no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace tessmar {

// One row of the binding table, as the binding lists show it.
struct BindingEntry {
  std::string ip;      // dotted IPv4
  std::string mac;     // 12 hexadecimal digits
  std::string port;    // port-list text ("1,3-5"), a single port or "1-<port count>"
  std::string status;  // "Active", "InActive" or empty
  std::string mode;    // "ARP", "ACL" or empty

  friend bool operator==(const BindingEntry&, const BindingEntry&) = default;
};

// Fixed: the working file's name and the two separators.
inline constexpr std::string_view kBindIniName = "bind.ini";
inline constexpr std::string_view kBindIniSeparator = "?";
inline constexpr std::string_view kBackupSeparator = ",";

// The row of a file: the five fields, each followed by `separator`.
[[nodiscard]] std::string BindingRowText(const BindingEntry& entry, std::string_view separator);

// `count` fields of a row as the working files' readers split them (see
// SplitBindingRow).
[[nodiscard]] std::vector<std::string> SplitRowFields(std::string_view row,
                                                      std::string_view separator,
                                                      std::size_t count);

// The fields of a row as the working file's reader splits them: field 0 up
// to the first separator, each next field up to the next separator after
// the last one found. A field whose separator is missing is empty, and the
// search for the field after it starts again at the beginning of the row
// (so it repeats the first field); text after the last separator used is
// ignored.
[[nodiscard]] BindingEntry SplitBindingRow(std::string_view row, std::string_view separator);

// A backup row: with at least five fields, IP and MAC are the first two,
// Status and Mode the last two and Port what stands between them (its
// commas kept); with exactly five that is what SplitBindingRow gives. A row
// of fewer fields is split as SplitBindingRow splits it.
[[nodiscard]] BindingEntry SplitBackupRow(std::string_view row);

// True when the IP is an address the wizard binds (Ipv4Index), the MAC is 12
// hexadecimal digits, the Port a port list of the switch's ports (numbers
// and ranges "a-b" joined by ",", each from 1 to `portCount`; no port is
// valid while the count is 0, not known), the Status is empty, "Active" or
// "InActive" and the Mode empty, "ARP" or "ACL".
// With PortRule::kTyped the Port is checked as a typed port list is
// (framework::IsValidPortList): a one-digit port is never compared with
// `portCount`, so while the count is not known one-digit ports pass.
enum class PortRule { kWithinCount, kTyped };
[[nodiscard]] bool IsValidBindingEntry(const BindingEntry& entry, int portCount,
                                       PortRule rule = PortRule::kWithinCount);

// "bind.ini" of the current directory.
[[nodiscard]] platform::Result<std::string> BindIniPath();
// Replaces "bind.ini" with `entries`.
[[nodiscard]] platform::Result<void> SaveBindIni(const std::vector<BindingEntry>& entries);
// The entries "bind.ini" holds, each row split by SplitBindingRow; none when
// the file is missing.
[[nodiscard]] platform::Result<std::vector<BindingEntry>> LoadBindIni();

// The path a backup goes to or comes from: the chosen path, with ".ini"
// added when, in lower case, it holds ".ini" nowhere. The path keeps its case.
[[nodiscard]] std::string BackupPath(std::string_view chosen);

// Writes `entries` as the backup at `path` (the path as BackupPath gives it).
[[nodiscard]] platform::Result<void> WriteBackup(const std::string& path,
                                                 const std::vector<BindingEntry>& entries);

struct RestoredBackup {
  std::vector<BindingEntry> entries;  // the valid rows, in file order
  int skipped = 0;                    // rows left out as not valid
};

// The backup at `path`: its rows valid on a switch of `portCount` ports and
// how many were left out. A missing file gives no rows.
[[nodiscard]] platform::Result<RestoredBackup> ReadBackup(const std::string& path, int portCount);

}  // namespace tessmar
