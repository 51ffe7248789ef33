/*
 * Reads and writes rows files through an INI document. A write first checks every row and tag for
 * line breaks, then starts from an empty document or the parsed current file. It then sets the row
 * count and each row n as key n of section n, and replaces the file with the document's text in
 * one step. A read parses the whole file, gathers row values and tags in one pass over its
 * entries, then builds as many rows as the count's leading number says. The untagged functions go
 * through the same code as the tagged ones.
 */
#include "framework/rows_file/rows_file.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/decimal_text.h"
#include "platform/ini/ini.h"
#include "platform/ini/ini_document.h"
#include "platform/ini/text_file.h"

namespace framework {
namespace {

// Either character counts, so a lone CR or a lone LF in a value is refused as surely as CR LF.
constexpr std::string_view kLineBreaks = "\r\n";

// The document a write starts from: empty, or the file as it stands.
platform::Result<platform::ini::IniDocument> StartingDocument(const std::string& path,
                                                              RowsFileWrite how) {
  std::string text;
  // Only a kept write reads the file, and kReplaceFile parses empty text, so nothing of the old
  // file survives. A missing file is no error here: the write goes on.
  if (how == RowsFileWrite::kKeepOtherSections) {
    switch (platform::ini::ReadTextFile(path, text)) {
      case platform::ini::ReadStatus::kRead:
      case platform::ini::ReadStatus::kMissing:
        break;
      case platform::ini::ReadStatus::kFailed:
        return platform::Error{"cannot read " + path};
    }
  }
  return platform::ini::IniDocument::Parse(text);
}

}  // namespace

platform::Result<std::string> CurrentDirectoryFile(std::string_view name) {
  // With no buffer, the call returns the size the path needs, counting its terminating zero. The
  // second call returns the length without it, so success means size minus one, and any other
  // result fails.
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::string directory(size, '\0');
  if (size == 0 || GetCurrentDirectoryA(size, directory.data()) + 1 != size)
    return platform::Error{"the current directory cannot be read"};
  // Drops the terminating zero the buffer was sized for.
  directory.resize(size - 1);
  return directory + "/" + std::string(name);
}

std::string JoinRowFields(std::span<const std::string> fields, std::string_view separator) {
  std::string row;
  for (const std::string& field : fields)
    row.append(field).append(separator);
  return row;
}

namespace {

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of(kLineBreaks) != std::string_view::npos;
}

// Writes the count and rows `valueOf(n)` (with `tagOf(n)` under `tagKey`
// when not empty) into `path`, starting from the document `how` says.
template <class ValueOf, class TagOf>
platform::Result<void> WriteRows(const std::string& path, std::size_t count, ValueOf valueOf,
                                 TagOf tagOf, std::string_view tagKey, RowsFileWrite how) {
  // Every row and tag is checked before the file is read or written, so a refused write leaves the
  // file untouched.
  for (std::size_t n = 0; n < count; ++n) {
    if (HoldsLineBreak(valueOf(n)) || HoldsLineBreak(tagOf(n))) {
      return platform::Error{"row " + std::to_string(n) + " holds a line break; " + path +
                             " is left as it was"};
    }
  }
  platform::Result<platform::ini::IniDocument> document = StartingDocument(path, how);
  if (!document)
    return document.error();
  // A new document holds no section yet: each is appended without a search,
  // so that a table of many rows is written in time linear in its rows.
  const bool fresh = how == RowsFileWrite::kReplaceFile;
  const auto set = [&document, fresh](std::string_view section, std::string_view key,
                                      std::string_view value) {
    if (fresh)
      document->AppendSection(section, key, value);
    else
      document->SetValue(section, key, value);
  };
  set(kRowCountSection, kRowCountKey, std::to_string(count));
  for (std::size_t n = 0; n < count; ++n) {
    const std::string name = std::to_string(n);
    set(name, name, valueOf(n));
    // The tag joins the row's section, just written (tagged rows are only
    // ever written into a new document).
    if (const std::string_view tag = tagOf(n); !tag.empty())
      document->AppendKey(tagKey, tag);
  }
  // Only this step touches the file; every failure before it returns with nothing written.
  if (!platform::ini::ReplaceTextFile(path, document->Text()))
    return platform::Error{"cannot write " + path};
  return {};
}

}  // namespace

platform::Result<void> WriteRowsFile(const std::string& path, std::span<const std::string> rows,
                                     RowsFileWrite how) {
  return WriteRows(
      path, rows.size(), [&](std::size_t n) -> std::string_view { return rows[n]; },
      [](std::size_t) { return std::string_view(); }, {}, how);
}

platform::Result<void> WriteTaggedRowsFile(const std::string& path, std::span<const TaggedRow> rows,
                                           std::string_view tagKey) {
  return WriteRows(
      path, rows.size(), [&](std::size_t n) -> std::string_view { return rows[n].value; },
      [&](std::size_t n) -> std::string_view { return rows[n].tag; }, tagKey,
      RowsFileWrite::kReplaceFile);
}

platform::Result<std::vector<TaggedRow>> ReadTaggedRowsFile(const std::string& path,
                                                            std::string_view tagKey) {
  std::string text;
  switch (platform::ini::ReadTextFile(path, text)) {
    case platform::ini::ReadStatus::kRead:
      break;
    case platform::ini::ReadStatus::kMissing:
      return std::vector<TaggedRow>();
    case platform::ini::ReadStatus::kFailed:
      return platform::Error{"cannot read " + path};
  }
  const platform::ini::IniDocument document = platform::ini::IniDocument::Parse(text);
  // Only the leading number counts: "3 rows" gives 3, while "three", "-3" or a missing key give no
  // positive count, hence no rows.
  const int count = platform::DecimalPrefixValue(
      document.Value(kRowCountSection, kRowCountKey).value_or(std::string()));
  // Testing count > 0 first keeps a negative count from being cast to a huge size and refused; a
  // negative count reads as no rows instead.
  if (count > 0 && static_cast<std::size_t>(count) > kMaxRowsFileRows) {
    return platform::Error{path + " claims " + std::to_string(count) + " rows, more than " +
                           std::to_string(kMaxRowsFileRows)};
  }
  // Row n is key n of section n: the document's keys are looked up in one
  // pass, not section by section, so that reading is linear in the rows.
  std::unordered_map<std::string, std::string> rowValues;
  std::unordered_map<std::string, std::string> rowTags;
  for (platform::ini::IniDocument::Entry& entry : document.Entries()) {
    // Exact equality pairs row n with section n only, so "[1]" with key "2", or section "1x", is
    // no row. try_emplace keeps the first value of a name, so a repeated key or section never
    // replaces it.
    if (entry.section == entry.key)
      rowValues.try_emplace(std::move(entry.key), std::move(entry.value));
    else if (!tagKey.empty() && platform::ini::SameName(entry.key, tagKey))
      rowTags.try_emplace(std::move(entry.section), std::move(entry.value));
  }
  const auto take = [](std::unordered_map<std::string, std::string>& map, const std::string& key) {
    const auto found = map.find(key);
    // Each name is taken once, so moving the value out of the map is enough; a row or tag with no
    // entry reads as empty.
    return found == map.end() ? std::string() : std::move(found->second);
  };
  std::vector<TaggedRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int n = 0; n < count; ++n) {
    const std::string name = std::to_string(n);
    rows.push_back({take(rowValues, name), take(rowTags, name)});
  }
  return rows;
}

platform::Result<std::vector<std::string>> ReadRowsFile(const std::string& path) {
  // An empty tag key makes the tagged reader gather no tags; the empty tags it returns are dropped
  // here.
  platform::Result<std::vector<TaggedRow>> tagged = ReadTaggedRowsFile(path, {});
  if (!tagged)
    return tagged.error();
  std::vector<std::string> rows;
  rows.reserve(tagged->size());
  for (TaggedRow& row : *tagged)
    rows.push_back(std::move(row.value));
  return rows;
}

}  // namespace framework
