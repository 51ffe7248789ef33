#include "platform/snmp/access_options.h"

#include <mutex>
#include <thread>
#include <utility>

#include "platform/base/wait_notice.h"

namespace platform::snmp {
namespace {

std::mutex g_optionsMutex;
std::shared_ptr<const AccessOptions> g_installed;

std::shared_ptr<const AccessOptions> ProductOptions() {
  static const auto product = std::make_shared<const AccessOptions>();
  return product;
}

}  // namespace

void SleepFor(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

std::shared_ptr<const AccessOptions> CurrentAccessOptions() {
  {
    const std::lock_guard lock(g_optionsMutex);
    if (g_installed)
      return g_installed;
  }
  return ProductOptions();
}

std::shared_ptr<const AccessOptions> UseAccessOptions(
    std::shared_ptr<const AccessOptions> options) {
  const std::lock_guard lock(g_optionsMutex);
  std::swap(g_installed, options);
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
