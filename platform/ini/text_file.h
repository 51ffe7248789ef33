// Whole-file reads and atomic replacement for the profile functions.
#pragma once

#include <string>

namespace platform::ini {

// Turns a caller's file name into a native path: '\\' becomes '/'.
[[nodiscard]] std::string NativePath(const char* fileName);

enum class ReadStatus { kRead, kMissing, kFailed };

[[nodiscard]] ReadStatus ReadTextFile(const std::string& path, std::string& text);

// Writes text to a temporary file in path's directory and renames it over
// path (following a symbolic link to its target). An existing file's
// permission bits are kept; a new file gets 0666 less the umask. On failure
// the temporary file is removed and path is untouched.
[[nodiscard]] bool ReplaceTextFile(const std::string& path, const std::string& text);

}  // namespace platform::ini
