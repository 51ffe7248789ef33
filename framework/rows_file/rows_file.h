// Rows files: the working files in which the wizards hand tables from one
// page to another (and the user's binding backups), INI files of this
// layout:
//
//   [Section1]
//   Item1=<number of rows>
//   [0]
//   0=<row 0>
//   [1]
//   1=<row 1>
//   ...
//
// A row is its fields, each followed by the file's separator ("?" or ",");
// how a row is split again is its reader's own rule. Rows may be of any
// length. A row may carry a tag: one more key in its section (the ACL
// staging files name there the mode that staged the row). A write replaces
// the whole file at once (a reader never sees half of it); a failed write
// leaves the file as it was.
//
// Thread-safe: the functions share no state.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace framework {

// Fixed: the section and key of the row count.
inline constexpr std::string_view kRowCountSection = "Section1";
inline constexpr std::string_view kRowCountKey = "Item1";

// The most rows a file may claim. The tables it carries (ports, bindings,
// rules) hold a few thousand rows at most; a count above this comes from a
// damaged or crafted file and is refused rather than read as that many empty
// rows.
inline constexpr std::size_t kMaxRowsFileRows = 65536;

// The path of file `name` in the process's current directory.
[[nodiscard]] platform::Result<std::string> CurrentDirectoryFile(std::string_view name);

// The row of `fields`: each field followed by `separator`, the last too; an
// empty field gives its separator alone.
[[nodiscard]] std::string JoinRowFields(std::span<const std::string> fields,
                                        std::string_view separator);

enum class RowsFileWrite {
  // The file holds the rows and nothing else: what it held before is gone.
  kReplaceFile,
  // The row count and rows are set in the file as it stands; its other
  // sections and keys stay (row sections beyond the new count among them,
  // which readers never read).
  kKeepOtherSections,
};

// Writes `rows` to `path`. Fails, and leaves the file as it was, when a row
// holds a line break (it would end the row in the file), when an existing
// file cannot be read (kKeepOtherSections) or when the file cannot be
// written.
[[nodiscard]] platform::Result<void> WriteRowsFile(const std::string& path,
                                                   std::span<const std::string> rows,
                                                   RowsFileWrite how);

// A row with its tag: the value of the tag key in the row's section (empty
// when the section has no such key).
struct TaggedRow {
  std::string value;
  std::string tag;

  friend bool operator==(const TaggedRow&, const TaggedRow&) = default;
};

// WriteRowsFile with kReplaceFile, each row followed in its section by
// `tagKey`=its tag (no key for an empty tag). Fails as WriteRowsFile, also
// for a tag that holds a line break.
[[nodiscard]] platform::Result<void> WriteTaggedRowsFile(const std::string& path,
                                                         std::span<const TaggedRow> rows,
                                                         std::string_view tagKey);

// The rows of `path`: as many as the leading number of the row count says
// (none when the count or the file is missing, or the count is not a
// positive number), row n being the value of key n in section n, trimmed of
// blanks (empty when missing). Fails when the file exists but cannot be read,
// and when it claims more than kMaxRowsFileRows rows.
[[nodiscard]] platform::Result<std::vector<std::string>> ReadRowsFile(const std::string& path);
// ReadRowsFile with each row's tag under `tagKey` (the first such key of its
// section, trimmed of blanks).
[[nodiscard]] platform::Result<std::vector<TaggedRow>> ReadTaggedRowsFile(const std::string& path,
                                                                          std::string_view tagKey);

}  // namespace framework
