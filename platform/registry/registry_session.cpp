/*
 * Keeps the registry's process-wide state behind one mutex, which each Session holds from
 * construction to destruction. Open handles are heap RegistryKey records looked up by their own
 * address; the three hive roots are static records recognised by address and never entered in that
 * map. A call resolves its handle and checks rights with Resolve, then reaches the hive through
 * the HiveStore with Read or Change, which find the key again by path and id. Failed keeps the
 * store's error text for LastError and prints each distinct text once.
 */
#include "platform/registry/registry_session.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <unordered_map>

namespace {

// The hive roots. Their handles carry every right and name the root (id 0).
RegistryKey g_classesRoot{0, {}, 0, KEY_ALL_ACCESS};
RegistryKey g_currentUser{1, {}, 0, KEY_ALL_ACCESS};
RegistryKey g_localMachine{2, {}, 0, KEY_ALL_ACCESS};

// Indexed by RegistryKey::hive, so the order must match the roots' indices 0, 1 and 2; the name is
// what Read and Change hand to the store.
constexpr std::array<std::string_view, 3> kHiveNames = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                        "HKEY_LOCAL_MACHINE"};

// Compares addresses only; any other pointer, null included, gives null.
const RegistryKey* PredefinedKey(HKEY handle) {
  for (const RegistryKey* root : {&g_classesRoot, &g_currentUser, &g_localMachine}) {
    if (handle == root) {
      return root;
    }
  }
  return nullptr;
}

// Falls back from $HOME to the password entry of the real user id, then to "."; an entry too big
// for the 4096-byte buffer makes getpwuid_r fail and also ends at ".".
std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return home;
  }
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return ".";
}

// An empty ORVEX_SETTINGS_DIR counts as unset, and XDG_CONFIG_HOME is used only when it starts
// with '/': with it set to "relative" and HOME=/home/u the result is /home/u/.config/orvex.
std::string DefaultSettingsDirectory() {
  if (const char* chosen = std::getenv("ORVEX_SETTINGS_DIR");
      chosen != nullptr && chosen[0] != '\0') {
    return chosen;
  }
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    return std::string(config) + "/orvex";
  }
  return HomeDirectory() + "/.config/orvex";
}

}  // namespace

HKEY const HKEY_CLASSES_ROOT = &g_classesRoot;
HKEY const HKEY_CURRENT_USER = &g_currentUser;
HKEY const HKEY_LOCAL_MACHINE = &g_localMachine;

namespace platform::registry {

struct Session::State {
  std::mutex mutex;
  std::string directory;  // empty: the default from the environment
  // Owns each handed-out record under its own address; erasing an entry destroys the record, after
  // which the handle is unknown.
  std::unordered_map<RegistryKey*, std::unique_ptr<RegistryKey>> handles;
  HiveStore store;
  std::string lastError;
  std::set<std::string> reported;  // errors already written to stderr

  std::string Directory() const {
    return directory.empty() ? DefaultSettingsDirectory() : directory;
  }
};

Session::State& Session::GlobalState() {
  // Never destroyed: handles may still be closed from other static
  // destructors at exit.
  static State* state = std::make_unique<State>().release();
  return *state;
}

// state_ is declared before lock_, so it is bound before lock_ locks its mutex.
Session::Session() : state_(GlobalState()), lock_(state_.mutex) {}

// A handle opened with KEY_READ (0x20019) carries 0x1 and 0x8 but not 0x2, so it passes
// KEY_QUERY_VALUE and KEY_ENUMERATE_SUB_KEYS and fails KEY_SET_VALUE; needed 0 passes for any
// known handle.
LONG Session::Resolve(HKEY handle, REGSAM needed, const RegistryKey*& key) {
  key = PredefinedKey(handle);
  if (key == nullptr) {
    auto it = state_.handles.find(handle);
    if (it == state_.handles.end()) {
      return ERROR_INVALID_HANDLE;
    }
    key = it->second.get();
  }
  return (key->access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG Session::Read(const RegistryKey& handle, std::shared_ptr<const Hive>& hive, const Key*& key) {
  const LONG status = state_.store.Read(state_.Directory(),
                                        kHiveNames.at(static_cast<std::size_t>(handle.hive)), hive);
  if (status != ERROR_SUCCESS) {
    return Failed(status);
  }
  // The path alone is not enough: a key deleted and created again under the same name has another
  // id and counts as deleted.
  key = FindKey(hive->root, handle.path, handle.id);
  return key == nullptr ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

LONG Session::Change(const RegistryKey& handle, const KeyChange& change) {
  const LONG status = state_.store.Update(
      state_.Directory(), kHiveNames.at(static_cast<std::size_t>(handle.hive)), [&](Hive& hive) {
        Key* key = FindKey(hive.root, handle.path, handle.id);
        return key == nullptr ? ERROR_KEY_DELETED : change(hive, *key);
      });
  // Only failures the store gives an error text for go through Failed; an error returned by change
  // itself, such as ERROR_FILE_NOT_FOUND, leaves LastError alone.
  return state_.store.error().empty() ? status : Failed(status);
}

HKEY Session::Open(RegistryKey key) {
  auto owned = std::make_unique<RegistryKey>(std::move(key));
  HKEY handle = owned.get();
  state_.handles.emplace(handle, std::move(owned));
  return handle;
}

LONG Session::Close(HKEY handle) {
  if (PredefinedKey(handle) != nullptr) {
    return ERROR_SUCCESS;
  }
  // A second close of the same handle erases nothing and gives ERROR_INVALID_HANDLE.
  return state_.handles.erase(handle) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG Session::Failed(LONG status) {
  const std::string& error = state_.store.error();
  if (status == ERROR_BADDB || status == ERROR_ACCESS_DENIED) {
    state_.lastError = error;
  }
  if (state_.reported.insert(error).second) {
    std::fprintf(stderr, "registry: %s\n", error.c_str());
  }
  return status;
}

const Key* FindKey(const Key& root, const std::vector<std::string>& path, std::uint64_t id) {
  const Key* key = &root;
  for (const std::string& name : path) {
    key = key->FindSubkey(name);
    if (key == nullptr) {
      return nullptr;
    }
  }
  return key->id == id ? key : nullptr;
}

Key* FindKey(Key& root, const std::vector<std::string>& path, std::uint64_t id) {
  return const_cast<Key*>(FindKey(static_cast<const Key&>(root), path, id));
}

void Session::SetDirectory(std::string directory) {
  state_.directory = std::move(directory);
}

std::string Session::Directory() const {
  return state_.Directory();
}

std::string Session::LastError() const {
  return state_.lastError;
}

void SetSettingsDirectory(std::string directory) {
  Session().SetDirectory(std::move(directory));
}

std::string SettingsDirectory() {
  return Session().Directory();
}

std::string LastError() {
  return Session().LastError();
}

}  // namespace platform::registry
