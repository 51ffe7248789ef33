// Starting programs: the stand-in for the shell's process creation. A
// program is started from an argument vector (its absolute path, then its
// arguments, each handed over as one argument); no shell ever reads it, so
// no text in it is split, expanded or run as a command.
//
// Calls go to the process's launcher: the one that spawns real processes,
// unless a test has installed another (platform/shell/testing). Thread-safe;
// the installed launcher is swapped only while no call runs (test set-up).
#pragma once

#include <string>
#include <vector>

#include "platform/base/result.h"

namespace platform::shell {

class Launcher {
 public:
  Launcher() = default;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;
  virtual ~Launcher() = default;

  // Starts `argv[0]` with `argv` as its argument vector, with the process's
  // environment and current directory, and returns without waiting for it.
  // Fails, and starts nothing, when the vector is empty, when argv[0] is not
  // an absolute path, when an argument holds a zero byte, or when the
  // program cannot be started (missing, not executable).
  [[nodiscard]] virtual Result<void> Start(const std::vector<std::string>& argv) = 0;
};

// Starts a program through the process's launcher (Launcher::Start).
[[nodiscard]] Result<void> StartProgram(const std::vector<std::string>& argv);

// Makes `launcher` the process's launcher and returns the one it replaces;
// null restores the spawning launcher. The caller keeps `launcher` alive
// while it is installed.
Launcher* InstallLauncher(Launcher* launcher);

// The launcher that spawns real processes.
[[nodiscard]] Launcher& SpawningLauncher();

}  // namespace platform::shell
