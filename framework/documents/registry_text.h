// Reading console settings from the registry: an open key that closes itself
// and a text value read into a buffer of fixed room.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace framework {

// A key opened for reading (KEY_READ), closed when the object goes.
class ReadKey {
 public:
  ReadKey(HKEY parent, const std::string& path);
  ReadKey(const ReadKey&) = delete;
  ReadKey& operator=(const ReadKey&) = delete;
  ~ReadKey();

  // False when the key could not be opened; it then counts as empty.
  [[nodiscard]] bool IsOpen() const { return key_ != nullptr; }
  [[nodiscard]] HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// The names of the key's subkeys in enumeration order; a name that needs more
// than `room` characters is passed over. None when the key is not open.
[[nodiscard]] std::vector<std::string> SubkeyNames(const ReadKey& key, DWORD room);

// The text of string value `name`, read into a zero-filled buffer with room
// for `room` bytes including the terminating zero. Nothing when the key is
// not open, the value is missing or not a string, or it does not fit.
[[nodiscard]] std::optional<std::string> ReadTextValue(const ReadKey& key, const char* name,
                                                       DWORD room);

}  // namespace framework
