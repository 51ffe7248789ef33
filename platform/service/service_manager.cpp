/*
 * Carries out the systemd requests declared in the header. It detects a start by systemd from the
 * environment and the parent process, sends state datagrams to the notification socket, checks for
 * systemd's runtime directory, and runs systemctl as a child process. The functions share no
 * state; each reads the environment or the file system afresh.
 */
#include "platform/service/service_manager.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/base/unique_fd.h"

extern char** environ;

namespace platform::service {
namespace {

constexpr const char* kInvocationIdVariable = "INVOCATION_ID";
constexpr const char* kNotifySocketVariable = "NOTIFY_SOCKET";
constexpr const char* kSystemdRuntimeDirectory = "/run/systemd/system";
constexpr pid_t kInitProcess = 1;

// Runs systemctl with the arguments, never through a shell, and waits.
void RunSystemctl(std::vector<std::string> arguments) {
  // argv needs mutable char pointers, so the program name lives in a local string and the
  // arguments are taken by value.
  std::string program = "systemctl";
  std::vector<char*> argv = {program.data()};
  for (auto& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp finds systemctl through PATH and passes this process's environment on to it. If
  // the spawn fails, the failure is dropped without a report.
  if (::posix_spawnp(&pid, "systemctl", nullptr, nullptr, argv.data(), environ) != 0)
    return;
  int status = 0;
  // The child is always reaped, and waitpid is retried whenever a signal interrupts it. The exit
  // status is never examined.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool StartedByServiceManager() {
  const char* invocation = std::getenv(kInvocationIdVariable);
  // Both conditions must hold: the invocation id is set and non-empty, and the parent is process
  // 1.
  return invocation != nullptr && *invocation != '\0' && ::getppid() == kInitProcess;
}

bool NotifyServiceManager(ServiceState state) {
  const char* path = std::getenv(kNotifySocketVariable);
  // With no socket there is nothing to tell, and that counts as success.
  if (path == nullptr || *path == '\0')
    return true;
  const std::string_view socket_path(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit in sun_path with room to spare, and it must be either absolute or abstract.
  if (socket_path.size() >= sizeof(address.sun_path) ||
      (socket_path[0] != '/' && socket_path[0] != '@')) {
    return false;
  }
  std::memcpy(address.sun_path, socket_path.data(), socket_path.size());
  // A leading '@' names a socket in the abstract namespace.
  if (socket_path[0] == '@')
    address.sun_path[0] = '\0';
  // The length covers only the path bytes, with no terminator. For an abstract name such as
  // "@notify", the leading NUL plus the six following bytes make up the whole address.
  const socklen_t length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socket_path.size());

  const std::string_view message = state == ServiceState::kRunning ? "READY=1" : "STOPPING=1";
  const UniqueFd fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!fd.valid())
    return false;
  const ssize_t sent = ::sendto(fd.get(), message.data(), message.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), length);
  // A failed or short send returns false. MSG_NOSIGNAL asks that no SIGPIPE be raised for the
  // send.
  return sent == static_cast<ssize_t>(message.size());
}

bool SystemdIsRunning() {
  struct stat info {};
  // lstat does not follow symlinks, so only a real directory counts.
  return ::lstat(kSystemdRuntimeDirectory, &info) == 0 && S_ISDIR(info.st_mode);
}

void ReloadSystemd() {
  RunSystemctl({"daemon-reload"});
}

void RequestStop(const std::string& unit) {
  RunSystemctl({"stop", "--no-block", unit});
}

}  // namespace platform::service
