// The in-memory shape of one hive: a tree of keys with their values. Pure
// data; hive files are hive_format's and hive_store's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace platform::registry {

// Registry names compare with ASCII letters folded to upper case, which is
// also the enumeration order of subkeys.
[[nodiscard]] int CompareNames(std::string_view a, std::string_view b);
[[nodiscard]] bool SameName(std::string_view a, std::string_view b);

struct Value {
  std::string name;  // "" is the default value
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct Key {
  std::string name;      // as created; "" for the hive root
  std::uint64_t id = 0;  // tells this key from a later one of the same name; 0: root or unnamed
  std::vector<Value> values;  // in creation order
  std::vector<Key> subkeys;   // sorted by CompareNames, names unique

  [[nodiscard]] Key* FindSubkey(std::string_view subkeyName);
  [[nodiscard]] const Key* FindSubkey(std::string_view subkeyName) const;
  // Inserts a subkey in order; the name must not exist yet. The returned
  // reference stays valid until the next change of this key's subkeys.
  Key& AddSubkey(std::string subkeyName, std::uint64_t subkeyId);
  // False when there is no such subkey.
  bool RemoveSubkey(std::string_view subkeyName);

  [[nodiscard]] Value* FindValue(std::string_view valueName);
  [[nodiscard]] const Value* FindValue(std::string_view valueName) const;
  // Replaces the data of an existing value (keeping its name and place) or
  // appends a new one.
  void SetValue(std::string_view valueName, DWORD type, std::vector<BYTE> data);
  // False when there is no such value.
  bool RemoveValue(std::string_view valueName);
};

struct Hive {
  Key root;
  std::uint64_t nextId = 1;  // next key id to hand out; ids are never reused within a file

  [[nodiscard]] std::uint64_t TakeId() { return nextId++; }
};

}  // namespace platform::registry
