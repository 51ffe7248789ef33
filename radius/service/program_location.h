// Where the program is and where its database files live.
#pragma once

#include <string>

namespace halvex {

// The environment variable that names the directory of "DBaseInfo.dat" and
// the file database; without it, the program's own directory.
inline constexpr const char* kDataDirectoryVariable = "ORVEX_RADIUS_DIR";

// The full path of the running program; empty when it cannot be read.
[[nodiscard]] std::string ProgramPath();

// $ORVEX_RADIUS_DIR when set and not empty, else the directory of
// ProgramPath(); without a trailing '/'.
[[nodiscard]] std::string ProgramDirectory();

}  // namespace halvex
