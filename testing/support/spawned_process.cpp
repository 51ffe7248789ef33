/*
 * Starts child processes with posix_spawn, waits for them by polling waitpid, and stops them
 * together with their process group. SpawnSettings holds the attributes and file actions of one
 * start: a new process group, an empty signal mask with default handling for the listed signals,
 * stdin from /dev/null, and stdout and stderr appended to one file. RunProcess chains
 * SpawnProcess, WaitForExit and, on a timeout, StopProcessGroup. StopProcessGroup needs a leader
 * that has not been reaped yet, so that its pid still names the group. FindInPath and
 * InheritedEnvironment build the program path and environment that SpawnProcess takes.
 */
#include "testing/support/spawned_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "testing/support/file_text.h"

extern char** environ;

namespace testing_support {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr mode_t kOutputMode = 0600;

// The pointers point into `texts`, so they are valid only while `texts` lives unchanged; the
// trailing nullptr ends the array, as posix_spawn needs for both argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn's attribute and file-action objects, destroyed on every path.
class SpawnSettings {
 public:
  SpawnSettings() {
    ::posix_spawnattr_init(&attributes_);
    ::posix_spawn_file_actions_init(&actions_);
  }
  ~SpawnSettings() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  // New process group; default signal handling and an empty signal mask, so
  // that SIGTERM ends the child whatever the test process has set up.
  [[nodiscard]] bool Configure(const std::string& outputPath) {
    sigset_t none;
    sigset_t defaults;
    ::sigemptyset(&none);
    ::sigemptyset(&defaults);
    for (const int signal : {SIGTERM, SIGINT, SIGPIPE, SIGCHLD, SIGHUP})
      ::sigaddset(&defaults, signal);
    const short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    // SETSIGDEF resets the listed signals to default handling, SETSIGMASK with the empty set
    // unblocks every signal, and a pgroup of 0 makes the child's pid its group id. The dup2 runs
    // after the open, so stderr shares stdout's appended file, and O_APPEND keeps whatever earlier
    // runs wrote there.
    return ::posix_spawnattr_setflags(&attributes_, flags) == 0 &&
           ::posix_spawnattr_setpgroup(&attributes_, 0) == 0 &&
           ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
           ::posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
           ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) ==
               0 &&
           ::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, outputPath.c_str(),
                                              O_WRONLY | O_CREAT | O_APPEND, kOutputMode) == 0 &&
           ::posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO) == 0;
  }
  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

pid_t SpawnProcess(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, const std::string& outputPath,
                   std::string& error) {
  if (argv.empty()) {
    error = "nothing to start";
    return -1;
  }
  SpawnSettings settings;
  if (!settings.Configure(outputPath)) {
    error = "cannot prepare the start of " + argv.front();
    return -1;
  }
  // Copies are taken because Pointers needs non-const strings to hand out char pointers, and they
  // must outlive the posix_spawn call.
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = environment;
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> variablePointers = Pointers(variables);
  pid_t pid = -1;
  const int result =
      ::posix_spawn(&pid, argumentPointers.front(), settings.actions(), settings.attributes(),
                    argumentPointers.data(), variablePointers.data());
  // posix_spawn returns its error number instead of setting errno, hence strerror(result).
  if (result != 0) {
    error = "cannot start " + argv.front() + ": " + std::strerror(result);
    return -1;
  }
  return pid;
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    // With WNOHANG, 0 means the child still runs; the loop then sleeps 5 ms and tries again until
    // the deadline.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid)
      return status;
    if (done < 0 && errno != EINTR)
      return status;  // not our child (any more): nothing left to wait for
    if (std::chrono::steady_clock::now() >= deadline)
      return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void AskProcessToStop(pid_t pid) {
  ::kill(pid, SIGTERM);
}

void KillProcess(pid_t pid) {
  ::kill(pid, SIGKILL);
}

int ExitCodeOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

void StopProcessGroup(pid_t leader, std::chrono::milliseconds grace) {
  if (leader <= 0)
    return;
  // The leader is not reaped yet, so its id still names our group.
  ::kill(-leader, SIGTERM);
  // Only the leader's exit is awaited: when it ends within `grace`, the group is never sent
  // SIGKILL.
  if (WaitForExit(leader, grace))
    return;
  ::kill(-leader, SIGKILL);
  int status = 0;
  // Blocks until the killed leader is reaped, retrying whenever a signal interrupts waitpid.
  while (::waitpid(leader, &status, 0) < 0 && errno == EINTR) {
  }
}

ProcessRun RunProcess(const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment, const std::string& outputPath,
                      std::chrono::milliseconds limit, std::chrono::milliseconds grace) {
  ProcessRun run;
  const pid_t pid = SpawnProcess(argv, environment, outputPath, run.error);
  if (pid < 0)
    return run;
  run.started = true;
  const std::optional<int> status = WaitForExit(pid, limit);
  if (!status) {
    // A timed-out run keeps finished false and exitCode -1.
    StopProcessGroup(pid, grace);
    run.error = argv.front() + " did not end within " + std::to_string(limit.count()) + " ms";
    return run;
  }
  run.finished = true;
  // A run ended by a signal is finished, but its exitCode stays -1.
  if (WIFEXITED(*status))
    run.exitCode = WEXITSTATUS(*status);
  else
    run.error = argv.front() + " ended by signal " + std::to_string(WTERMSIG(*status));
  return run;
}

std::string FindInPath(const std::string& program) {
  if (program.find('/') != std::string::npos)
    return program;
  const char* path = std::getenv("PATH");
  // An unset PATH searches nothing, so the result is empty.
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view directory = rest.substr(0, colon);
    // Example: PATH "/bin::/usr/bin" yields "/bin", "" and "/usr/bin" in turn, and the empty entry
    // is skipped.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (directory.empty())
      continue;
    std::string candidate = std::string(directory) + "/" + program;
    // The first executable candidate in PATH order is returned.
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

std::vector<std::string> InheritedEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry)
    variables.emplace_back(*entry);
  return variables;
}

std::string FileTail(const std::string& path, std::size_t maximum) {
  const std::string text = testing_support::ReadFile(path);
  // Example: a 10-byte file with a maximum of 4 gives its bytes 6 to 9.
  return text.size() > maximum ? text.substr(text.size() - maximum) : text;
}

}  // namespace testing_support
