#include "framework/documents/registry_text.h"

#include "platform/registry/string_value.h"

namespace framework {

ReadKey::ReadKey(HKEY parent, const std::string& path) {
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
    key_ = nullptr;
}

ReadKey::~ReadKey() {
  if (key_)
    RegCloseKey(key_);
}

std::optional<std::string> ReadTextValue(const ReadKey& key, const char* name, DWORD room) {
  return platform::registry::ReadStringValue(key.Get(), name, room);
}

}  // namespace framework
