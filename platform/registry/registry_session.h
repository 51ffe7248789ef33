// Process-wide registry state (open handles, hive cache, settings directory,
// last error) and the session through which every registry function reaches
// it. A session holds the process-wide lock for its lifetime, so one
// registry function runs at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/registry/hive_store.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/registry.h"

// What a handle names: a key of a hive by path and id (see Key::id), and the
// rights it was opened with.
struct RegistryKey {
  int hive = 0;  // index into the hive table
  std::vector<std::string> path;
  std::uint64_t id = 0;
  REGSAM access = 0;
};

namespace platform::registry {

class Session {
 public:
  Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Finds an open handle and checks that it carries every right in needed.
  // ERROR_INVALID_HANDLE or ERROR_ACCESS_DENIED otherwise.
  [[nodiscard]] LONG Resolve(HKEY handle, REGSAM needed, const RegistryKey*& key);

  // Reads the handle's hive and finds its key. ERROR_KEY_DELETED when the key
  // is gone; ERROR_BADDB when the hive file is bad; ERROR_ACCESS_DENIED when
  // the settings directory is refused.
  [[nodiscard]] LONG Read(const RegistryKey& handle, std::shared_ptr<const Hive>& hive,
                          const Key*& key);

  // Applies change to the handle's key in a freshly locked and read hive; the
  // file is written only when change succeeds and alters something.
  using KeyChange = std::function<LONG(Hive& hive, Key& key)>;
  [[nodiscard]] LONG Change(const RegistryKey& handle, const KeyChange& change);

  // Hands out a new handle, owned by the session's state until RegCloseKey.
  [[nodiscard]] HKEY Open(RegistryKey key);

  // Releases a handle. ERROR_INVALID_HANDLE when it is not open.
  [[nodiscard]] LONG Close(HKEY handle);

  void SetDirectory(std::string directory);
  [[nodiscard]] std::string Directory() const;
  [[nodiscard]] std::string LastError() const;

 private:
  struct State;
  static State& GlobalState();
  LONG Failed(LONG status);  // records the store's error for LastError

  State& state_;
  std::unique_lock<std::mutex> lock_;
};

// Walks path below root, requiring the last key to carry id. Null when a key
// is missing or has another id.
[[nodiscard]] const Key* FindKey(const Key& root, const std::vector<std::string>& path,
                                 std::uint64_t id);
[[nodiscard]] Key* FindKey(Key& root, const std::vector<std::string>& path, std::uint64_t id);

}  // namespace platform::registry
