// Running a fixture's helper program: an argument vector (never a shell),
// optionally under another user's identity, with a time limit.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace testing_databases {

struct Identity {
  uid_t uid = 0;
  gid_t gid = 0;
};

// Runs argv[0] (a full path) with argv, output appended to log_path. Ok when
// it exits with 0 within time_limit_s; otherwise the error names the program
// and holds the end of the log. A program still running at the limit is
// killed.
[[nodiscard]] platform::Result<void> RunProgram(const std::vector<std::string>& argv,
                                                const std::optional<Identity>& identity,
                                                const std::string& log_path, int time_limit_s);

}  // namespace testing_databases
