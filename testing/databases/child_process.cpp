/*
 * Runs a helper program with fork and execv, never through a shell. Its output is appended to a
 * log, and the wait for its exit is bounded. The child rewires its standard streams and may drop
 * to another user before exec. Any failure in the child shows only as exit status 127, which the
 * parent reports like any other non-zero exit, with the log's tail.
 */
#include "testing/databases/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "testing/support/spawned_process.h"

namespace testing_databases {
namespace {

constexpr std::size_t kLogTail = 2000;
constexpr int kExecFailed = 127;

std::string LogTail(const std::string& log_path) {
  return testing_support::FileTail(log_path, kLogTail);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeAndRun(char* const* argv, const std::optional<Identity>& identity,
                               int log_fd) {
  // Stdin reads /dev/null, and stdout and stderr both go to the log; log_fd itself carries
  // O_CLOEXEC, so only these duplicates survive execv.
  const int null_fd = ::open("/dev/null", O_RDONLY);
  if (null_fd < 0 || ::dup2(null_fd, 0) < 0 || ::dup2(log_fd, 1) < 0 || ::dup2(log_fd, 2) < 0)
    ::_exit(kExecFailed);
  // Supplementary groups are cleared first and the gid is set before the uid, because once setuid
  // drops root the process can no longer change its groups.
  if (identity && (::setgroups(0, nullptr) != 0 || ::setgid(identity->gid) != 0 ||
                   ::setuid(identity->uid) != 0)) {
    ::_exit(kExecFailed);
  }
  ::execv(argv[0], argv);
  ::_exit(kExecFailed);
}

}  // namespace

platform::Result<void> RunProgram(const std::vector<std::string>& argv,
                                  const std::optional<Identity>& identity,
                                  const std::string& log_path, int time_limit_s) {
  const std::string name = argv.empty() ? std::string("(nothing)") : argv.front();
  // execv needs mutable char* pointers, so the arguments are copied; storage must stay alive until
  // the fork.
  std::vector<std::string> storage = argv;
  std::vector<char*> pointers;
  for (std::string& arg : storage)
    pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  const int log_fd = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log_fd < 0)
    return platform::Error{"cannot open " + log_path};
  if (identity)
    (void)::fchown(log_fd, identity->uid, identity->gid);
  const pid_t pid = ::fork();
  if (pid == 0)
    BecomeAndRun(pointers.data(), identity, log_fd);
  ::close(log_fd);
  if (pid < 0)
    return platform::Error{"cannot start " + name};

  const std::optional<int> status =
      testing_support::WaitForExit(pid, std::chrono::seconds(time_limit_s));
  // The child is killed and then reaped by a second bounded wait before the error is built.
  if (!status) {
    ::kill(pid, SIGKILL);
    (void)testing_support::WaitForExit(pid, std::chrono::seconds(time_limit_s));
    return platform::Error{name + " did not finish in time:\n" + LogTail(log_path)};
  }
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
    return {};
  return platform::Error{name + " failed:\n" + LogTail(log_path)};
}

}  // namespace testing_databases
