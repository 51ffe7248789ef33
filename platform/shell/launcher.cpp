/*
 * Sends every start to the launcher held in the atomic pointer, or to the spawning launcher while
 * that pointer is null.
 */
#include "platform/shell/launcher.h"

#include <atomic>

namespace platform::shell {
namespace {

std::atomic<Launcher*> installed{nullptr};

}  // namespace

Result<void> StartProgram(const std::vector<std::string>& argv) {
  Launcher* launcher = installed.load();
  return (launcher ? *launcher : SpawningLauncher()).Start(argv);
}

Launcher* InstallLauncher(Launcher* launcher) {
  return installed.exchange(launcher);
}

}  // namespace platform::shell
