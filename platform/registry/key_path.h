// Key paths as callers write them: names separated by single backslashes.
#pragma once

#include <string>
#include <vector>

namespace platform::registry {

inline constexpr std::size_t kMaxKeyNameLength = 255;

// Splits text into key names. A null or empty text gives no names. One
// trailing backslash is ignored. Returns false for a leading backslash, an
// empty name between two backslashes or a name over kMaxKeyNameLength bytes.
[[nodiscard]] bool SplitKeyPath(const char* text, std::vector<std::string>& names);

}  // namespace platform::registry
