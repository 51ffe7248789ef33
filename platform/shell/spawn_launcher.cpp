// The launcher that spawns real processes, with posix_spawn.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/shell/launcher.h"

extern char** environ;

namespace platform::shell {
namespace {

// Descriptors from this one on are the process's own: none reaches the
// started program.
constexpr int kFirstPrivateDescriptor = 3;

// File actions and attributes of one start, released when it is done.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The program runs on its own: no input from the console, none of the
  // console's other descriptors, a session of its own (a signal meant for
  // the console's terminal does not reach it), every signal at its default
  // and none blocked, whatever the calling thread had set.
  [[nodiscard]] int Prepare() {
    if (const int rc =
            posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0))
      return rc;
    if (const int rc = posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstPrivateDescriptor))
      return rc;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    if (const int rc = posix_spawnattr_setsigmask(&attributes_, &none))
      return rc;
    if (const int rc = posix_spawnattr_setsigdefault(&attributes_, &all))
      return rc;
    return posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  }

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Collects the program's exit status when it ends, so that it does not stay
// behind as a zombie of the console; nobody waits for the program itself.
void ReapWhenDone(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
}

class SpawnLauncher final : public Launcher {
 public:
  Result<void> Start(const std::vector<std::string>& argv) override {
    if (argv.empty())
      return Error{"no program to start"};
    const std::string& program = argv.front();
    // Error texts name the program only: an argument may be an address with
    // a user's credentials in it.
    if (program.empty() || program.front() != '/')
      return Error{"the program to start is not an absolute path: " + program};
    const bool holdsZero = std::any_of(argv.begin(), argv.end(), [](const std::string& argument) {
      return argument.find('\0') != std::string::npos;
    });
    if (holdsZero)
      return Error{"an argument for " + program + " holds a zero byte"};

    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
      pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    SpawnSetup setup;
    if (const int rc = setup.Prepare())
      return SystemError("cannot prepare the start of " + program, rc);
    pid_t child = 0;
    if (const int rc = posix_spawn(&child, program.c_str(), setup.Actions(), setup.Attributes(),
                                   pointers.data(), environ)) {
      return SystemError("cannot start " + program, rc);
    }
    ReapWhenDone(child);
    return {};
  }
};

}  // namespace

Launcher& SpawningLauncher() {
  static SpawnLauncher launcher;
  return launcher;
}

}  // namespace platform::shell
