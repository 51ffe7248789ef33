#include "platform/snmp/access_options.h"

#include <mutex>
#include <thread>
#include <utility>

#include "platform/base/wait_notice.h"

namespace platform::snmp {
namespace {

// The options of the process. Never destroyed: a reader thread left to end
// on its own may still read them while the process ends.
struct Options {
  std::mutex mutex;
  std::shared_ptr<const AccessOptions> installed;  // guarded by `mutex`
  const std::shared_ptr<const AccessOptions> product = std::make_shared<const AccessOptions>();
};

Options& OptionsOfProcess() {
  static auto* const options = new Options;
  return *options;
}

}  // namespace

void SleepFor(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

std::shared_ptr<const AccessOptions> CurrentAccessOptions() {
  Options& process = OptionsOfProcess();
  {
    const std::lock_guard lock(process.mutex);
    if (process.installed)
      return process.installed;
  }
  return process.product;
}

std::shared_ptr<const AccessOptions> UseAccessOptions(
    std::shared_ptr<const AccessOptions> options) {
  Options& process = OptionsOfProcess();
  const std::lock_guard lock(process.mutex);
  std::swap(process.installed, options);
  return options;
}

void Pause(std::chrono::milliseconds duration) {
  NoticeComingWait();
  const std::shared_ptr<const AccessOptions> options = CurrentAccessOptions();
  if (options->pause)
    options->pause(duration);
  else
    SleepFor(duration);
}

}  // namespace platform::snmp
