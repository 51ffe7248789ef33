// The profile-string functions: read a file into an IniDocument, look up or
// edit, write back atomically.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/ini.h"
#include "platform/ini/ini_document.h"
#include "platform/ini/text_file.h"

using platform::ini::IniDocument;

namespace {

// Serialises read-change-write cycles of this process.
std::mutex g_writeMutex;

// A missing file is an empty document; false when the file cannot be read.
bool LoadDocument(const std::string& path, IniDocument& document) {
  std::string text;
  // On kMissing the text stays empty, so a missing file parses to an empty document.
  if (platform::ini::ReadTextFile(path, text) == platform::ini::ReadStatus::kFailed) {
    return false;
  }
  document = IniDocument::Parse(text);
  return true;
}

DWORD CopyText(std::string_view text, char* out, DWORD size) {
  // Needs size of at least 1, and callers return early on 0. At most size-1 bytes are copied and a
  // zero always follows: "two words" with size 4 gives "two" and returns 3.
  const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
  std::copy_n(text.begin(), copied, out);
  out[copied] = '\0';
  return static_cast<DWORD>(copied);
}

// Names each followed by a zero, then one more zero.
DWORD CopyList(const std::vector<std::string>& names, char* out, DWORD size) {
  std::string joined;
  for (const std::string& name : names) {
    joined += name;
    // std::string holds the embedded zeros that separate the names.
    joined += '\0';
  }
  // An empty list needs two bytes for its two zeros; with size 1 only one zero is written.
  if (size < 2) {
    out[0] = '\0';
    return 0;
  }
  // The joined names plus the final zero must fit: "Section1\0Second\0" is 16 bytes, so it needs a
  // size of 17.
  if (joined.size() + 1 <= size) {
    std::memcpy(out, joined.data(), joined.size());
    out[joined.size()] = '\0';
    if (joined.empty()) {
      // An empty list still ends in two zeros; size is at least 2 here.
      out[1] = '\0';
    }
    return static_cast<DWORD>(joined.size());
  }
  // Truncation may cut a name short: size 13 gives "Section1\0Se\0\0" and returns 11, the bytes
  // before the final zero.
  std::memcpy(out, joined.data(), size - 2);
  out[size - 2] = '\0';
  out[size - 1] = '\0';
  return size - 2;
}

bool HasLineBreak(std::string_view text) {
  // A '\r' or '\n' would split the written line, so the file would read back as different lines.
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* out, DWORD size, const char* fileName) {
  if (out == nullptr || size == 0) {
    return 0;
  }
  IniDocument document;
  // A null or unreadable file name reads as an empty document, so lookups fall back to the
  // default.
  if (fileName != nullptr && !LoadDocument(platform::ini::NativePath(fileName), document)) {
    document = IniDocument();
  }
  // A null section lists the section names, which GetPrivateProfileSectionNamesA relies on; a null
  // key lists the keys of the section.
  if (section == nullptr) {
    return CopyList(document.SectionNames(), out, size);
  }
  if (key == nullptr) {
    return CopyList(document.KeyNames(section), out, size);
  }
  // A key that is present with an empty value returns "" and not the default.
  if (const auto value = document.Value(section, key)) {
    return CopyText(*value, out, size);
  }
  std::string_view fallback = defaultValue == nullptr ? std::string_view() : defaultValue;
  // The default is trimmed only at its end: " dflt \t" becomes " dflt".
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) {
    fallback.remove_suffix(1);
  }
  return CopyText(fallback, out, size);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue,
                           const char* fileName) {
  IniDocument document;
  // A null argument or an unreadable file returns the default; a missing file reads as empty and
  // also ends up there.
  if (section == nullptr || key == nullptr || fileName == nullptr ||
      !LoadDocument(platform::ini::NativePath(fileName), document)) {
    return static_cast<UINT>(defaultValue);
  }
  const auto value = document.Value(section, key);
  if (!value) {
    return static_cast<UINT>(defaultValue);
  }
  std::string_view text = *value;
  // Value has already trimmed and unquoted the text, so "\"7\"" gives 7. The scan stops at the
  // first non-digit: "12abc" gives 12, while "0x10" and "abc" give 0.
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) {
    text.remove_prefix(1);
  }
  UINT number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      break;
    }
    number = number * 10 + static_cast<UINT>(c - '0');  // wraps like the C library's conversion
  }
  // A negative result is the unsigned negation, so "-3" yields 0u - 3.
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
  if (fileName == nullptr || section == nullptr) {
    return FALSE;
  }
  // Section and key are trimmed but the value is not.
  const std::string_view sectionName = platform::ini::TrimBlanks(section);
  const std::string_view keyName =
      key == nullptr ? std::string_view() : platform::ini::TrimBlanks(key);
  // Refuses names that would not read back as written: ']' ends a header early, '=' splits a key,
  // line breaks split lines, and a key that is empty after trimming cannot be matched.
  if (sectionName.find(']') != std::string_view::npos || HasLineBreak(sectionName) ||
      (key != nullptr &&
       (keyName.empty() || keyName.find('=') != std::string_view::npos || HasLineBreak(keyName))) ||
      (value != nullptr && HasLineBreak(value))) {
    return FALSE;
  }
  const std::string path = platform::ini::NativePath(fileName);
  // The lock spans load, edit and replace, so two threads' cycles cannot interleave; it is local
  // to this process.
  const std::lock_guard<std::mutex> lock(g_writeMutex);
  IniDocument document;
  // A missing file loads as empty, so a first write creates it. Only an unreadable file is
  // refused.
  if (!LoadDocument(path, document)) {
    return FALSE;
  }
  bool changed = false;
  if (key == nullptr) {
    changed = document.RemoveSection(sectionName);
  } else if (value == nullptr) {
    changed = document.RemoveKey(sectionName, keyName);
  } else {
    changed = document.SetValue(sectionName, keyName, value);
  }
  if (!changed) {
    // Nothing is written when nothing changed, so removing from a missing file creates no file,
    // and an unchanged value keeps the file's bytes, mixed line ends included.
    return TRUE;
  }
  return platform::ini::ReplaceTextFile(path, document.Text()) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNamesA(char* out, DWORD size, const char* fileName) {
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, out, size, fileName);
}
