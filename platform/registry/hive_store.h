// Hive files on disk: reading with a cache that is checked against the file's
// bytes, and changing under an exclusive lock with an atomic replace. Not
// thread-safe: the registry serialises all calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/registry/key_tree.h"

namespace platform::registry {

class HiveStore {
 public:
  // A change to apply to the freshly read hive. Returning anything but
  // ERROR_SUCCESS abandons the change.
  using Change = std::function<LONG(Hive&)>;

  // Reads "<directory>/<hiveName>.hive"; a missing file is an empty hive.
  // Returns ERROR_SUCCESS with hive set, ERROR_BADDB with error() telling
  // "<file>:<line>: <reason>", or ERROR_ACCESS_DENIED when the directory is
  // refused (CheckPrivateDirectory). The hive stays valid after later calls.
  [[nodiscard]] LONG Read(const std::string& directory, std::string_view hiveName,
                          std::shared_ptr<const Hive>& hive);

  // Takes the hive's lock (creating the directory if needed), reads the file,
  // applies change and, when it succeeded and altered the hive, replaces the
  // file atomically (owner-only). Returns change's status, ERROR_BADDB (file
  // unreadable: not written), ERROR_ACCESS_DENIED (the directory or a
  // symbolic link at the lock file refused) or ERROR_CANTWRITE; error()
  // tells why for the last three.
  [[nodiscard]] LONG Update(const std::string& directory, std::string_view hiveName,
                            const Change& change);

  // Why the last Read or Update failed in the store itself; empty when it
  // did not (a status of change's own leaves it empty).
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  struct Cached {
    std::string text;
    std::shared_ptr<const Hive> hive;
  };

  LONG Load(const std::string& path, std::shared_ptr<const Hive>& hive);

  std::map<std::string, Cached> cache_;  // by file path
  std::string error_;
};

}  // namespace platform::registry
