// Text form of a hive file (the format is described in registry.h). Pure
// functions: no files, no locks.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/key_tree.h"

namespace platform::registry {

struct FormatError {
  int line = 0;  // 1-based line of the fault
  std::string reason;
};

// Parses a whole file. An empty text is an empty hive. On failure returns
// false, fills error and leaves hive in an unspecified state.
[[nodiscard]] bool ParseHive(std::string_view text, Hive& hive, FormatError& error);

// The text ParseHive reads back into an equal hive. hiveName goes into a
// comment line only.
[[nodiscard]] std::string FormatHive(const Hive& hive, std::string_view hiveName);

}  // namespace platform::registry
