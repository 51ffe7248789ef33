#include "console/services/console_data.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/ini/ini.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so the bytes are kept as they are. It gives nullopt only when the file
// cannot be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Accepts only text that is wholly a decimal number in LONG range. For "12abc", from_chars stops
// at 'a', so ptr != end and the result is nullopt. Empty text and out-of-range values fail with an
// error code.
std::optional<LONG> ParseLong(std::string_view text) {
  LONG value = 0;
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end)
    return std::nullopt;
  return value;
}

// A missing section or key yields the empty default. A longer value is cut to fit the 1024-byte
// buffer.
std::string ProfileString(const std::string& file, const char* section, const char* key) {
  char buffer[1024] = {};
  GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file.c_str());
  return buffer;
}

// Key names of a section, from the double-zero terminated list.
std::vector<std::string> SectionKeys(const std::string& file, const char* section) {
  // A null key name asks for all key names of the section, each ending in a zero. The buffer size
  // bounds how many fit.
  std::vector<char> buffer(64 * 1024);
  const DWORD length = GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                                static_cast<DWORD>(buffer.size()), file.c_str());
  std::vector<std::string> keys;
  // Steps past each name's terminator. The returned length or an empty name ends the walk. For
  // example, "a\0bb\0" with length 5 visits pos 0 ("a"), then pos 2 ("bb"), then pos 5, which
  // stops the loop.
  for (DWORD pos = 0; pos < length && buffer[pos] != '\0';) {
    keys.emplace_back(&buffer[pos]);
    pos += static_cast<DWORD>(keys.back().size() + 1);
  }
  return keys;
}

}  // namespace

std::optional<ConsoleData> LoadConsoleData(const std::string& directory, std::string& error) {
  const fs::path root(directory);
  ConsoleData data;
  // map.xml is the only file whose absence fails the load.
  auto map = ReadFile(root / "map.xml");
  if (!map) {
    error = "cannot read " + (root / "map.xml").string();
    return std::nullopt;
  }
  data.mapXml = std::move(*map);

  // Because an error_code is passed, a missing submaps folder yields an end iterator instead of
  // throwing, so deviceLists stays empty.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "submaps", ec)) {
    if (entry.path().extension() != ".xml")
      continue;
    // Only files named by a whole number count: submaps/2.xml gives id 2, while notes.xml is
    // skipped. Files that cannot be read are skipped as well.
    const auto id = ParseLong(entry.path().stem().string());
    auto text = ReadFile(entry.path());
    if (id && text)
      data.deviceLists[*id] = std::move(*text);
  }

  const std::string ini = (root / "console.ini").string();
  // Without console.ini, the struct defaults remain: currentId 0, mapStatus 1, no selection and no
  // error texts. Values that do not parse also keep their defaults.
  if (fs::exists(ini)) {
    if (auto id = ParseLong(ProfileString(ini, "Console", "CurrentId")))
      data.currentId = *id;
    if (auto status = ParseLong(ProfileString(ini, "Console", "MapStatus")))
      data.mapStatus = *status;
    // An empty value counts as no selection.
    if (auto ip = ProfileString(ini, "Console", "SelectedDeviceIp"); !ip.empty()) {
      data.selectedDeviceIp = ip;
    }
    // Only numeric keys are kept. A key such as "x" in [ErrorTexts] is ignored.
    for (const auto& key : SectionKeys(ini, "ErrorTexts")) {
      if (auto code = ParseLong(key)) {
        data.errorTexts[*code] = ProfileString(ini, "ErrorTexts", key.c_str());
      }
    }
  }
  return data;
}

}  // namespace console
