// Child processes of the switch fixtures and their tests: started with
// posix_spawn from an argument vector (never a shell) and an explicit
// environment, each the leader of its own process group so that it can be
// ended together with what it starts.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_switches {

// Starts argv[0] (a full path) with `argv` and exactly `environment`
// ("NAME=value" entries); stdin reads /dev/null, stdout and stderr are
// appended to `outputPath`. The process leads a new process group whose id is
// its pid. Returns the pid, or -1 (with `error` set) when it cannot start.
[[nodiscard]] pid_t SpawnProcess(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& environment,
                                 const std::string& outputPath, std::string& error);

// Waits at most `limit` for `pid` (a child of ours) to end and reaps it.
// Its wait status, or nothing when it is still running.
[[nodiscard]] std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit);

// Ends the process group led by `leader` (a child of ours, not yet reaped):
// SIGTERM to the group, SIGKILL to it after `grace`, then reaps the leader.
void StopProcessGroup(pid_t leader, std::chrono::milliseconds grace);

// The last `maximum` bytes of a file (all of it when shorter; empty when unreadable).
[[nodiscard]] std::string FileTail(const std::string& path, std::size_t maximum);

}  // namespace testing_switches
