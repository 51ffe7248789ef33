#include "platform/registry/string_value.h"

#include <vector>

namespace platform::registry {

std::optional<std::string> ReadStringValue(HKEY key, const char* name, DWORD room) {
  if (!key)
    return std::nullopt;
  // One byte beyond the room stays zero, so the text ends even when the value
  // fills the room without a terminator of its own.
  std::vector<char> buffer(static_cast<std::size_t>(room) + 1, '\0');
  DWORD size = room;
  DWORD type = REG_NONE;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  return std::string(buffer.data());
}

std::optional<std::string> ReadStringValue(HKEY parent, const std::string& path, const char* name,
                                           DWORD room) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  auto value = ReadStringValue(key, name, room);
  RegCloseKey(key);
  return value;
}

}  // namespace platform::registry
