/*
 * Reads and rewrites hive files under a directory, keeping for each file path its last text and
 * parsed hive. Read and Update both refuse a directory that CheckPrivateDirectory rejects, and
 * both go through Load, which reuses the cached hive only when the file's bytes equal the cached
 * text. Update holds a lock file beside the hive while it loads, applies the change to a copy and
 * writes only when the formatted text differs. It then caches what it wrote, so the next Load
 * needs no parse.
 */
#include "platform/registry/hive_store.h"

#include <cerrno>

#include "platform/base/files.h"
#include "platform/registry/file_io.h"
#include "platform/registry/hive_format.h"

namespace platform::registry {
namespace {

constexpr std::string_view kHiveSuffix = ".hive";
constexpr std::string_view kLockSuffix = ".lock";

// For directory "/d" and hive "user" this gives "/d/user.hive". The lock file appends ".lock" to
// this whole path.
std::string HivePath(const std::string& directory, std::string_view hiveName) {
  return directory + "/" + std::string(hiveName) + std::string(kHiveSuffix);
}

}  // namespace

LONG HiveStore::Read(const std::string& directory, std::string_view hiveName,
                     std::shared_ptr<const Hive>& hive) {
  error_.clear();
  if (const Result<void> safe = CheckPrivateDirectory(directory); !safe) {
    error_ = safe.error().text;
    return ERROR_ACCESS_DENIED;
  }
  return Load(HivePath(directory, hiveName), hive);
}

LONG HiveStore::Load(const std::string& path, std::shared_ptr<const Hive>& hive) {
  std::string text;
  if (Result<std::string> read = ReadWholeFile(path); read) {
    text = std::move(*read);
  } else if (read.error().system_error != ENOENT) {
    error_ = path + ":0: " + read.error().text;
    return ERROR_BADDB;
  }
  // Files are replaced by rename, never changed in place, but comparing the
  // bytes is cheap and needs no trust in timestamps or inode numbers.
  auto cached = cache_.find(path);
  if (cached != cache_.end() && cached->second.text == text) {
    hive = cached->second.hive;
    return ERROR_SUCCESS;
  }
  auto parsed = std::make_shared<Hive>();
  FormatError formatError;
  if (!ParseHive(text, *parsed, formatError)) {
    error_ = path + ":" + std::to_string(formatError.line) + ": " + formatError.reason;
    cache_.erase(path);
    return ERROR_BADDB;
  }
  cache_[path] = Cached{std::move(text), parsed};
  hive = std::move(parsed);
  return ERROR_SUCCESS;
}

LONG HiveStore::Update(const std::string& directory, std::string_view hiveName,
                       const Change& change) {
  const std::string path = HivePath(directory, hiveName);
  error_.clear();
  if (const Result<void> safe = CheckPrivateDirectory(directory); !safe) {
    error_ = safe.error().text;
    return ERROR_ACCESS_DENIED;
  }
  if (const Result<void> made = MakeDirectories(directory); !made) {
    error_ = made.error().text;
    return ERROR_CANTWRITE;
  }
  const Result<UniqueFd> lock = LockFile(path + std::string(kLockSuffix));
  if (!lock) {
    error_ = lock.error().text;
    return lock.error().system_error == ELOOP ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
  }
  std::shared_ptr<const Hive> current;
  if (const LONG status = Load(path, current); status != ERROR_SUCCESS) {
    return status;
  }
  // The change works on a copy, so the shared cached hive, which earlier Read callers may still
  // hold, stays as it was when change fails partway.
  Hive changed = *current;
  if (const LONG status = change(changed); status != ERROR_SUCCESS) {
    return status;
  }
  // Comparing formatted text skips the write when change left the hive as it was, for example by
  // setting a value to the type and data it already had.
  const std::string before = FormatHive(*current, hiveName);
  std::string after = FormatHive(changed, hiveName);
  if (after == before) {
    return ERROR_SUCCESS;
  }
  if (const Result<void> written = ReplaceFileAtomically(path, after, FileAccess::kOwnerOnly);
      !written) {
    error_ = written.error().text;
    return ERROR_CANTWRITE;
  }
  cache_[path] = Cached{std::move(after), std::make_shared<const Hive>(std::move(changed))};
  return ERROR_SUCCESS;
}

}  // namespace platform::registry
