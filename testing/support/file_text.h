// Reading a whole file for a test's checks.
#pragma once

#include <string>

namespace testing_support {

// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string ReadFile(const std::string& path);

}  // namespace testing_support
