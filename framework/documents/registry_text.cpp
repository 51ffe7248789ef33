#include "framework/documents/registry_text.h"

#include <vector>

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
  if (!key.IsOpen())
    return std::nullopt;
  // One byte beyond the room stays zero, so the text ends even when the value
  // fills the room without a terminator of its own.
  std::vector<char> buffer(static_cast<std::size_t>(room) + 1, '\0');
  DWORD size = room;
  DWORD type = REG_NONE;
  if (RegQueryValueExA(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                       &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  return std::string(buffer.data());
}

}  // namespace framework
