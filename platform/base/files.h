// Files and directories: whole files read at once, created new or replaced
// at once, and owner-only directories.
//
// Thread-safe (the calls share no state). Errors carry the errno value of
// the step that failed and name the path.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace platform {

// The whole content of the file at path. A missing file is an error whose
// system_error is ENOENT.
[[nodiscard]] Result<std::string> ReadWholeFile(const std::string& path);

// Creates an empty file at path, owner read and write only (0600). Fails
// (EEXIST) when anything is there already, a symbolic link included.
[[nodiscard]] Result<void> CreateNewFile(const std::string& path);

// Creates directory and any missing parent, owner-only (0700); directories
// that exist are left as they are.
[[nodiscard]] Result<void> MakeDirectories(const std::string& directory);

// Who may read and write the file ReplaceFileAtomically writes.
enum class FileAccess {
  kOwnerOnly,     // 0600, whatever the file allowed before
  kKeepExisting,  // the existing file's permission bits; a new file gets 0666 less the umask
};

// Replaces the file at path with content, all at once: writes a new file
// under a temporary name in path's directory, flushes it to disk, renames it
// over path and flushes the directory. A reader, or the disk after a crash,
// sees the old file or the new one, never a part of either. A symbolic link
// at path is replaced, not followed. On failure path is left as it was and
// the temporary file is removed.
[[nodiscard]] Result<void> ReplaceFileAtomically(const std::string& path, std::string_view content,
                                                 FileAccess access);

}  // namespace platform
