// The file-system rules of the hive store beyond whole-file reads and
// replaces (platform/base/files.h): the settings directory and the
// lock files beside the hives.
#pragma once

#include <string>

#include "platform/base/result.h"
#include "platform/base/unique_fd.h"

namespace platform::registry {

// Refuses a settings directory that someone else could change files in:
// one writable by its group or by others, or owned by a user other than this
// process's (root excepted). A missing directory is no error (it is made
// owner-only when first written). The error names the directory.
[[nodiscard]] Result<void> CheckPrivateDirectory(const std::string& directory);

// Opens (creating, owner-only) the lock file at path and takes an exclusive
// flock on it; the lock lasts as long as the returned descriptor. A symbolic
// link at path is refused, never followed: it could make the lock create or
// lock a file elsewhere.
[[nodiscard]] Result<UniqueFd> LockFile(const std::string& path);

}  // namespace platform::registry
