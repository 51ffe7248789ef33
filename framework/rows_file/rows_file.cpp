#include "framework/rows_file/rows_file.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/decimal_text.h"
#include "platform/ini/ini.h"
#include "platform/ini/ini_document.h"
#include "platform/ini/text_file.h"

namespace framework {
namespace {

constexpr std::string_view kLineBreaks = "\r\n";

// The document a write starts from: empty, or the file as it stands.
platform::Result<platform::ini::IniDocument> StartingDocument(const std::string& path,
                                                              RowsFileWrite how) {
  std::string text;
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
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::string directory(size, '\0');
  if (size == 0 || GetCurrentDirectoryA(size, directory.data()) + 1 != size)
    return platform::Error{"the current directory cannot be read"};
  directory.resize(size - 1);
  return directory + "/" + std::string(name);
}

std::string JoinRowFields(std::span<const std::string> fields, std::string_view separator) {
  std::string row;
  for (const std::string& field : fields)
    row.append(field).append(separator);
  return row;
}

platform::Result<void> WriteRowsFile(const std::string& path, std::span<const std::string> rows,
                                     RowsFileWrite how) {
  const auto broken = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find_first_of(kLineBreaks) != std::string::npos;
  });
  if (broken != rows.end()) {
    return platform::Error{"row " + std::to_string(broken - rows.begin()) +
                           " holds a line break; " + path + " is left as it was"};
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
  set(kRowCountSection, kRowCountKey, std::to_string(rows.size()));
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::string name = std::to_string(n);
    set(name, name, rows[n]);
  }
  if (!platform::ini::ReplaceTextFile(path, document->Text()))
    return platform::Error{"cannot write " + path};
  return {};
}

platform::Result<std::vector<std::string>> ReadRowsFile(const std::string& path) {
  std::string text;
  switch (platform::ini::ReadTextFile(path, text)) {
    case platform::ini::ReadStatus::kRead:
      break;
    case platform::ini::ReadStatus::kMissing:
      return std::vector<std::string>();
    case platform::ini::ReadStatus::kFailed:
      return platform::Error{"cannot read " + path};
  }
  const platform::ini::IniDocument document = platform::ini::IniDocument::Parse(text);
  const int count = platform::DecimalPrefixValue(
      document.Value(kRowCountSection, kRowCountKey).value_or(std::string()));
  if (count > 0 && static_cast<std::size_t>(count) > kMaxRowsFileRows) {
    return platform::Error{path + " claims " + std::to_string(count) + " rows, more than " +
                           std::to_string(kMaxRowsFileRows)};
  }
  // Row n is key n of section n: the document's keys are looked up in one
  // pass, not section by section, so that reading is linear in the rows.
  std::unordered_map<std::string, std::string> rowValues;
  for (platform::ini::IniDocument::Entry& entry : document.Entries()) {
    if (entry.section == entry.key)
      rowValues.try_emplace(std::move(entry.key), std::move(entry.value));
  }
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int n = 0; n < count; ++n) {
    const auto found = rowValues.find(std::to_string(n));
    rows.push_back(found == rowValues.end() ? std::string() : found->second);
  }
  return rows;
}

}  // namespace framework
