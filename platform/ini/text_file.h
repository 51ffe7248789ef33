// Whole-file reads and atomic replacement for the profile functions.
#pragma once

#include <string>

namespace platform::ini {

// Turns a caller's file name into a native path: '\\' becomes '/'.
[[nodiscard]] std::string NativePath(const char* fileName);

enum class ReadStatus { kRead, kMissing, kFailed };

[[nodiscard]] ReadStatus ReadTextFile(const std::string& path, std::string& text);

// Replaces the file at path with text all at once (platform::
// ReplaceFileAtomically), following a symbolic link to its target. An
// existing file's permission bits are kept; a new file gets 0666 less the
// umask. On failure path is untouched.
[[nodiscard]] bool ReplaceTextFile(const std::string& path, const std::string& text);

}  // namespace platform::ini
