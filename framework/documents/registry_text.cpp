/*
 * ReadKey owns an opened handle for the settings readers; SubkeyNames enumerates below it, and
 * ReadTextValue passes the read to the platform's string reader.
 */
#include "framework/documents/registry_text.h"

#include "platform/registry/string_value.h"

namespace framework {

ReadKey::ReadKey(HKEY parent, const std::string& path) {
  // A failed open leaves no handle, so IsOpen is false and the destructor closes nothing.
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
    key_ = nullptr;
}

ReadKey::~ReadKey() {
  if (key_)
    RegCloseKey(key_);
}

std::vector<std::string> SubkeyNames(const ReadKey& key, DWORD room) {
  std::vector<std::string> names;
  DWORD count = 0;
  if (!key.IsOpen() ||
      RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return names;
  }
  // The buffer is one byte longer than `room`, for the terminating zero. With room 100, a
  // 100-character name fits; a 101-character name makes the call fail and is skipped.
  std::vector<char> name(room + 1);
  for (DWORD index = 0; index < count; ++index) {
    DWORD nameSize = room + 1;
    if (RegEnumKeyExA(key.Get(), index, name.data(), &nameSize, nullptr, nullptr, nullptr,
                      nullptr) == ERROR_SUCCESS) {
      names.emplace_back(name.data(), nameSize);
    }
  }
  return names;
}

std::optional<std::string> ReadTextValue(const ReadKey& key, const char* name, DWORD room) {
  return platform::registry::ReadStringValue(key.Get(), name, room);
}

}  // namespace framework
