/*
 * Implements case-insensitive name comparison and the lookup, insertion and removal of a Key's
 * subkeys and values. Subkeys stay sorted by CompareNames, so find, add and remove all start from
 * one lower_bound position, and a name counts as present only when the key at that position
 * compares equal. Values keep creation order and are searched linearly with SameName. The const
 * finders forward to the non-const ones, which do not modify the key.
 */
#include "platform/registry/key_tree.h"

#include <algorithm>

namespace platform::registry {
namespace {

char Upper(char c) {
  // Only ASCII letters are folded. Bytes of UTF-8 sequences pass unchanged, so "é" and "É" are
  // different names.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

auto SubkeyPosition(std::vector<Key>& subkeys, std::string_view name) {
  return std::lower_bound(
      subkeys.begin(), subkeys.end(), name,
      [](const Key& key, std::string_view n) { return CompareNames(key.name, n) < 0; });
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compare as unsigned bytes so that UTF-8 names sort after ASCII ones.
    const auto ca = static_cast<unsigned char>(Upper(a[i]));
    const auto cb = static_cast<unsigned char>(Upper(b[i]));
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
  }
  if (a.size() == b.size()) {
    return 0;
  }
  // When one name is a prefix of the other, the shorter sorts first: "AB" comes before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool SameName(std::string_view a, std::string_view b) {
  return CompareNames(a, b) == 0;
}

Key* Key::FindSubkey(std::string_view subkeyName) {
  auto it = SubkeyPosition(subkeys, subkeyName);
  return (it != subkeys.end() && SameName(it->name, subkeyName)) ? &*it : nullptr;
}

const Key* Key::FindSubkey(std::string_view subkeyName) const {
  return const_cast<Key*>(this)->FindSubkey(subkeyName);
}

Key& Key::AddSubkey(std::string subkeyName, std::uint64_t subkeyId) {
  auto it = SubkeyPosition(subkeys, subkeyName);
  Key added;
  added.name = std::move(subkeyName);
  added.id = subkeyId;
  // Inserting at the lower_bound position keeps subkeys sorted. The insert may move the other
  // elements, which is why earlier references to subkeys stop being valid.
  return *subkeys.insert(it, std::move(added));
}

bool Key::RemoveSubkey(std::string_view subkeyName) {
  auto it = SubkeyPosition(subkeys, subkeyName);
  if (it == subkeys.end() || !SameName(it->name, subkeyName)) {
    return false;
  }
  subkeys.erase(it);
  return true;
}

Value* Key::FindValue(std::string_view valueName) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const Value& v) { return SameName(v.name, valueName); });
  return it == values.end() ? nullptr : &*it;
}

const Value* Key::FindValue(std::string_view valueName) const {
  return const_cast<Key*>(this)->FindValue(valueName);
}

void Key::SetValue(std::string_view valueName, DWORD type, std::vector<BYTE> data) {
  if (Value* existing = FindValue(valueName)) {
    existing->type = type;
    existing->data = std::move(data);
    return;
  }
  values.push_back(Value{std::string(valueName), type, std::move(data)});
}

bool Key::RemoveValue(std::string_view valueName) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const Value& v) { return SameName(v.name, valueName); });
  if (it == values.end()) {
    return false;
  }
  values.erase(it);
  return true;
}

}  // namespace platform::registry
