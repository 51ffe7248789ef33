#include "testing/databases/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_databases {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr std::size_t kLogTail = 2000;
constexpr int kExecFailed = 127;

std::string LogTail(const std::string& log_path) {
  std::ifstream in(log_path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > kLogTail ? all.substr(all.size() - kLogTail) : all;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeAndRun(char* const* argv, const std::optional<Identity>& identity,
                               int log_fd) {
  const int null_fd = ::open("/dev/null", O_RDONLY);
  if (null_fd < 0 || ::dup2(null_fd, 0) < 0 || ::dup2(log_fd, 1) < 0 || ::dup2(log_fd, 2) < 0)
    ::_exit(kExecFailed);
  if (identity && (::setgroups(0, nullptr) != 0 || ::setgid(identity->gid) != 0 ||
                   ::setuid(identity->uid) != 0)) {
    ::_exit(kExecFailed);
  }
  ::execv(argv[0], argv);
  ::_exit(kExecFailed);
}

}  // namespace

platform::db::Result<void> RunProgram(const std::vector<std::string>& argv,
                                      const std::optional<Identity>& identity,
                                      const std::string& log_path, int time_limit_s) {
  const std::string name = argv.empty() ? std::string("(nothing)") : argv.front();
  std::vector<std::string> storage = argv;
  std::vector<char*> pointers;
  for (std::string& arg : storage)
    pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  const int log_fd = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log_fd < 0)
    return platform::db::Error{"cannot open " + log_path};
  if (identity)
    (void)::fchown(log_fd, identity->uid, identity->gid);
  const pid_t pid = ::fork();
  if (pid == 0)
    BecomeAndRun(pointers.data(), identity, log_fd);
  ::close(log_fd);
  if (pid < 0)
    return platform::db::Error{"cannot start " + name};

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(time_limit_s);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid)
      break;
    if (done < 0)
      return platform::db::Error{"lost " + name};
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      (void)::waitpid(pid, &status, 0);
      return platform::db::Error{name + " did not finish in time:\n" + LogTail(log_path)};
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return {};
  return platform::db::Error{name + " failed:\n" + LogTail(log_path)};
}

}  // namespace testing_databases
