// The Win32-shaped registry functions, on top of the session (handles, lock,
// hive files) and the key tree.
#include "platform/registry/registry.h"

#include <algorithm>
#include <cstring>

#include "platform/registry/key_path.h"
#include "platform/registry/registry_session.h"

using platform::registry::FindKey;
using platform::registry::Hive;
using platform::registry::Key;
using platform::registry::Session;
using platform::registry::SplitKeyPath;
using platform::registry::Value;

namespace {

// A null value name means the same as "", which is the default value.
std::string_view ValueName(const char* name) {
  return name == nullptr ? std::string_view() : std::string_view(name);
}

DWORD SizeOf(const std::string& text) {
  return static_cast<DWORD>(text.size());
}
DWORD SizeOf(const std::vector<BYTE>& data) {
  return static_cast<DWORD>(data.size());
}

// Copies a name with its terminating zero when it fits in *size characters.
bool CopyName(const std::string& name, char* out, DWORD* size) {
  // size counts characters including the terminator, so a 5-character name needs *size of at least
  // 6. On success *size becomes 5, the length without the terminator; on failure it is left as it
  // was.
  if (*size < SizeOf(name) + 1) {
    return false;
  }
  std::memcpy(out, name.c_str(), name.size() + 1);
  *size = SizeOf(name);
  return true;
}

// Keys carry no class, so the class is reported as empty: a zero byte when the buffer has room,
// and a length of 0.
void ReportNoClass(char* keyClass, DWORD* classSize) {
  if (keyClass != nullptr && classSize != nullptr && *classSize > 0) {
    keyClass[0] = '\0';
  }
  if (classSize != nullptr) {
    *classSize = 0;
  }
}

bool DataFits(const Value& value, const BYTE* data, const DWORD* dataSize) {
  // A null data pointer means the caller wants only the type or size, so any value fits. Otherwise
  // dataSize must be non-null, which both callers check first.
  return data == nullptr || *dataSize >= SizeOf(value.data);
}

void CopyData(const Value& value, DWORD* type, BYTE* data, DWORD* dataSize) {
  if (type != nullptr) {
    *type = value.type;
  }
  if (data != nullptr) {
    std::copy(value.data.begin(), value.data.end(), data);
  }
  if (dataSize != nullptr) {
    *dataSize = SizeOf(value.data);
  }
}

// Looks up path below the handle's key in a hive as read.
LONG OpenExisting(Session& session, const RegistryKey& parent, const std::vector<std::string>& path,
                  REGSAM sam, HKEY* result) {
  std::shared_ptr<const Hive> hive;
  const Key* key = nullptr;
  // hive keeps the tree that key points into alive for the rest of this call.
  if (const LONG status = session.Read(parent, hive, key); status != ERROR_SUCCESS) {
    return status;
  }
  // The new handle starts from the parent's hive and path, then gains each subkey's stored name.
  // Its path therefore keeps the case the keys were created with, not the case the caller used.
  RegistryKey opened{parent.hive, parent.path, 0, sam};
  for (const std::string& name : path) {
    key = key->FindSubkey(name);
    if (key == nullptr) {
      return ERROR_FILE_NOT_FOUND;
    }
    opened.path.push_back(key->name);
  }
  // With an empty path this is the parent key's own id, so the new handle refers to the same key.
  opened.id = key->id;
  *result = session.Open(std::move(opened));
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExA(HKEY parent, const char* subKey, DWORD /*options*/, REGSAM sam, HKEY* result) {
  std::vector<std::string> path;
  // A null or empty subKey gives no names, so the parent's own key is opened again as a new
  // handle.
  if (result == nullptr || !SplitKeyPath(subKey, path)) {
    return ERROR_INVALID_PARAMETER;
  }
  Session session;
  const RegistryKey* handle = nullptr;
  if (const LONG status = session.Resolve(parent, 0, handle); status != ERROR_SUCCESS) {
    return status;
  }
  return OpenExisting(session, *handle, path, sam, result);
}

LONG RegCreateKeyExA(HKEY parent, const char* subKey, DWORD /*reserved*/, char* /*keyClass*/,
                     DWORD /*options*/, REGSAM sam, void* /*security*/, HKEY* result,
                     DWORD* disposition) {
  std::vector<std::string> path;
  // Unlike RegOpenKeyExA, a null subKey is refused here. An empty subKey is accepted and opens the
  // parent's key.
  if (result == nullptr || subKey == nullptr || !SplitKeyPath(subKey, path)) {
    return ERROR_INVALID_PARAMETER;
  }
  Session session;
  const RegistryKey* handle = nullptr;
  if (const LONG status = session.Resolve(parent, 0, handle); status != ERROR_SUCCESS) {
    return status;
  }
  // Opening an existing key writes nothing, so it works in a read-only
  // settings directory too.
  if (OpenExisting(session, *handle, path, sam, result) == ERROR_SUCCESS) {
    if (disposition != nullptr) {
      *disposition = REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
  }
  RegistryKey created{handle->hive, handle->path, 0, sam};
  bool createdAny = false;
  // Only adding a missing name needs KEY_CREATE_SUB_KEY on the parent handle. Names that already
  // exist along the path need no right.
  const REGSAM parentAccess = handle->access;
  const LONG status = session.Change(*handle, [&](Hive& hive, Key& key) {
    // The lambda resets created.path and createdAny on entry, so each run starts from the parent's
    // path and counts only the keys it adds itself.
    created.path.resize(handle->path.size());
    createdAny = false;
    Key* at = &key;
    for (const std::string& name : path) {
      Key* next = at->FindSubkey(name);
      if (next == nullptr) {
        if ((parentAccess & KEY_CREATE_SUB_KEY) == 0) {
          // Failing here returns from the change as a whole, so any keys added earlier along this
          // path are not kept either.
          return ERROR_ACCESS_DENIED;
        }
        // Each new key takes a fresh id from the hive. A key deleted and then created again under
        // the same name therefore gets an id different from the one held by handles to the old
        // key.
        next = &at->AddSubkey(name, hive.TakeId());
        createdAny = true;
      }
      created.path.push_back(next->name);
      at = next;
    }
    created.id = at->id;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // REG_OPENED_EXISTING_KEY is reported when every name already existed by the time the change
  // ran, even though the earlier OpenExisting did not succeed.
  if (disposition != nullptr) {
    *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  }
  *result = session.Open(std::move(created));
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  return Session().Close(key);
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
  // Passing data without dataSize is refused. With data null, the call only reports the type and
  // size.
  if (data != nullptr && dataSize == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  Session session;
  const RegistryKey* handle = nullptr;
  std::shared_ptr<const Hive> hive;
  const Key* found = nullptr;
  if (LONG status = session.Resolve(key, KEY_QUERY_VALUE, handle); status != ERROR_SUCCESS) {
    return status;
  }
  if (LONG status = session.Read(*handle, hive, found); status != ERROR_SUCCESS) {
    return status;
  }
  const Value* value = found->FindValue(ValueName(valueName));
  if (value == nullptr) {
    return ERROR_FILE_NOT_FOUND;
  }
  // For a 10-byte value and *dataSize of 4, the type and size 10 are reported and nothing is
  // copied, so the caller can retry with a larger buffer.
  if (!DataFits(*value, data, dataSize)) {
    if (type != nullptr) {
      *type = value->type;
    }
    *dataSize = SizeOf(value->data);
    return ERROR_MORE_DATA;
  }
  CopyData(*value, type, data, dataSize);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type,
                    const BYTE* data, DWORD dataSize) {
  if (data == nullptr && dataSize != 0) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<BYTE> bytes;
  if (data != nullptr) {
    bytes.assign(data, data + dataSize);
  }
  Session session;
  const RegistryKey* handle = nullptr;
  if (LONG status = session.Resolve(key, KEY_SET_VALUE, handle); status != ERROR_SUCCESS) {
    return status;
  }
  return session.Change(*handle, [&](Hive&, Key& found) {
    found.SetValue(ValueName(valueName), type, std::move(bytes));
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueA(HKEY key, const char* valueName) {
  Session session;
  const RegistryKey* handle = nullptr;
  if (LONG status = session.Resolve(key, KEY_SET_VALUE, handle); status != ERROR_SUCCESS) {
    return status;
  }
  return session.Change(*handle, [&](Hive&, Key& found) {
    return found.RemoveValue(ValueName(valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

namespace {

enum class Removal { kLeafOnly, kWholeTree };

// Shared by RegDeleteKeyA and RegDeleteTreeA. All names but the last lead to the key that holds
// the target, which the last name picks out.
LONG RemoveSubkey(HKEY parent, const char* subKey, Removal removal) {
  std::vector<std::string> path;
  // An empty path is refused, so this never removes the handle's own key.
  if (!SplitKeyPath(subKey, path) || path.empty()) {
    return ERROR_INVALID_PARAMETER;
  }
  Session session;
  const RegistryKey* handle = nullptr;
  if (LONG status = session.Resolve(parent, 0, handle); status != ERROR_SUCCESS) {
    return status;
  }
  return session.Change(*handle, [&](Hive&, Key& key) {
    Key* holder = &key;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      holder = holder->FindSubkey(path[i]);
      if (holder == nullptr) {
        return ERROR_FILE_NOT_FOUND;
      }
    }
    const Key* target = holder->FindSubkey(path.back());
    if (target == nullptr) {
      return ERROR_FILE_NOT_FOUND;
    }
    // Only the leaf form checks for children. The whole-tree form drops the target with all its
    // subkeys and values in one erase.
    if (removal == Removal::kLeafOnly && !target->subkeys.empty()) {
      return ERROR_KEY_HAS_CHILDREN;
    }
    (void)holder->RemoveSubkey(path.back());
    return ERROR_SUCCESS;
  });
}

}  // namespace

LONG RegDeleteKeyA(HKEY parent, const char* subKey) {
  return RemoveSubkey(parent, subKey, Removal::kLeafOnly);
}

LONG RegDeleteTreeA(HKEY parent, const char* subKey) {
  // A non-empty subKey removes that key and everything below it. A null or empty subKey empties
  // the handle's own key instead, keeping the key itself, and needs KEY_SET_VALUE.
  if (subKey != nullptr && subKey[0] != '\0') {
    return RemoveSubkey(parent, subKey, Removal::kWholeTree);
  }
  Session session;
  const RegistryKey* handle = nullptr;
  if (LONG status = session.Resolve(parent, KEY_SET_VALUE, handle); status != ERROR_SUCCESS) {
    return status;
  }
  return session.Change(*handle, [](Hive&, Key& key) {
    key.values.clear();
    key.subkeys.clear();
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
                   char* keyClass, DWORD* classSize, void* /*lastWriteTime*/) {
  if (name == nullptr || nameSize == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  Session session;
  const RegistryKey* handle = nullptr;
  std::shared_ptr<const Hive> hive;
  const Key* found = nullptr;
  if (LONG status = session.Resolve(key, KEY_ENUMERATE_SUB_KEYS, handle); status != ERROR_SUCCESS) {
    return status;
  }
  if (LONG status = session.Read(*handle, hive, found); status != ERROR_SUCCESS) {
    return status;
  }
  // index counts subkeys in CompareNames order, which is the order they are stored in. An index at
  // or past the count ends the enumeration.
  if (index >= found->subkeys.size()) {
    return ERROR_NO_MORE_ITEMS;
  }
  // On failure *nameSize keeps the caller's value, and the needed length is not reported.
  if (!CopyName(found->subkeys[index].name, name, nameSize)) {
    return ERROR_MORE_DATA;
  }
  ReportNoClass(keyClass, classSize);
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
                   DWORD* type, BYTE* data, DWORD* dataSize) {
  if (name == nullptr || nameSize == nullptr || (data != nullptr && dataSize == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  Session session;
  const RegistryKey* handle = nullptr;
  std::shared_ptr<const Hive> hive;
  const Key* found = nullptr;
  if (LONG status = session.Resolve(key, KEY_QUERY_VALUE, handle); status != ERROR_SUCCESS) {
    return status;
  }
  if (LONG status = session.Read(*handle, hive, found); status != ERROR_SUCCESS) {
    return status;
  }
  // Values enumerate in creation order, and setting an existing value keeps its index.
  if (index >= found->values.size()) {
    return ERROR_NO_MORE_ITEMS;
  }
  const Value& value = found->values[index];
  // Both the name and the data must fit before anything is copied. A short buffer for either
  // leaves both untouched, and only dataSize is updated to the data's length.
  if (*nameSize < SizeOf(value.name) + 1 || !DataFits(value, data, dataSize)) {
    if (dataSize != nullptr) {
      *dataSize = SizeOf(value.data);
    }
    return ERROR_MORE_DATA;
  }
  (void)CopyName(value.name, name, nameSize);
  CopyData(value, type, data, dataSize);
  return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD* /*reserved*/,
                      DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values,
                      DWORD* maxValueNameLen, DWORD* maxValueLen, DWORD* securityDescriptor,
                      void* /*lastWriteTime*/) {
  Session session;
  const RegistryKey* handle = nullptr;
  std::shared_ptr<const Hive> hive;
  const Key* found = nullptr;
  if (LONG status = session.Resolve(key, KEY_QUERY_VALUE, handle); status != ERROR_SUCCESS) {
    return status;
  }
  if (LONG status = session.Read(*handle, hive, found); status != ERROR_SUCCESS) {
    return status;
  }
  // Lengths are counted in bytes, without a terminating zero.
  DWORD longestSubkey = 0;
  for (const Key& subkey : found->subkeys) {
    longestSubkey = std::max(longestSubkey, SizeOf(subkey.name));
  }
  DWORD longestName = 0;
  DWORD longestData = 0;
  for (const Value& value : found->values) {
    longestName = std::max(longestName, SizeOf(value.name));
    longestData = std::max(longestData, SizeOf(value.data));
  }
  ReportNoClass(keyClass, classSize);
  const auto put = [](DWORD* out, DWORD number) {
    if (out != nullptr) {
      *out = number;
    }
  };
  put(subKeys, static_cast<DWORD>(found->subkeys.size()));
  put(maxSubKeyLen, longestSubkey);
  // Keys have no class and no security descriptor, so both report 0.
  put(maxClassLen, 0);
  put(values, static_cast<DWORD>(found->values.size()));
  put(maxValueNameLen, longestName);
  put(maxValueLen, longestData);
  put(securityDescriptor, 0);
  return ERROR_SUCCESS;
}
