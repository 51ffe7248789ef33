// Child processes of test fixtures and benchmarks: started with
// posix_spawn from an argument vector (never a shell) and an explicit
// environment, each the leader of its own process group so that it can be
// ended together with what it starts.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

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

// Asks `pid` to stop (SIGTERM), as a service manager does; KillProcess ends
// it at once (SIGKILL). Neither waits.
void AskProcessToStop(pid_t pid);
void KillProcess(pid_t pid);

// The exit code in a wait status; -1 when the process did not exit by itself
// (a signal ended it).
[[nodiscard]] int ExitCodeOf(int waitStatus);

// Ends the process group led by `leader` (a child of ours, not yet reaped):
// SIGTERM to the group, SIGKILL to it after `grace`, then reaps the leader.
void StopProcessGroup(pid_t leader, std::chrono::milliseconds grace);

// A program run to its end.
struct ProcessRun {
  bool started = false;   // false: it could not start (`error` says why)
  bool finished = false;  // false: still running at the limit, then ended with its group
  int exitCode = -1;      // its exit code when it finished by exiting, else -1
  std::string error;
};

// SpawnProcess, then waits at most `limit`; a program still running then is
// ended with its group (StopProcessGroup with `grace`).
[[nodiscard]] ProcessRun RunProcess(
    const std::vector<std::string>& argv, const std::vector<std::string>& environment,
    const std::string& outputPath, std::chrono::milliseconds limit,
    std::chrono::milliseconds grace = std::chrono::milliseconds(500));

// The full path of `program` found in this process's PATH (a name holding a
// "/" is taken as it is); empty when there is none.
[[nodiscard]] std::string FindInPath(const std::string& program);

// This process's own environment, as SpawnProcess takes it.
[[nodiscard]] std::vector<std::string> InheritedEnvironment();

// The last `maximum` bytes of a file (all of it when shorter; empty when unreadable).
[[nodiscard]] std::string FileTail(const std::string& path, std::size_t maximum);

}  // namespace testing_support
