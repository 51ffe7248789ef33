#include "platform/base/wait_notice.h"

#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// The hook of the process. Never destroyed: a reader thread left to end on
// its own may still give notice while the process ends.
struct InstalledHook {
  std::mutex mutex;
  // Replaced whole, never changed in place: a notice runs the hook it took
  // while another thread installs the next.
  std::shared_ptr<const WaitNoticeHook> hook;
};

InstalledHook& HookOfProcess() {
  static auto* const installed = new InstalledHook;
  return *installed;
}

}  // namespace

WaitNoticeHook SetWaitNoticeHook(WaitNoticeHook hook) {
  auto installed = hook ? std::make_shared<const WaitNoticeHook>(std::move(hook)) : nullptr;
  InstalledHook& process = HookOfProcess();
  const std::lock_guard lock(process.mutex);
  std::swap(process.hook, installed);
  return installed ? *installed : WaitNoticeHook();
}

void NoticeComingWait() {
  InstalledHook& process = HookOfProcess();
  std::shared_ptr<const WaitNoticeHook> hook;
  {
    const std::lock_guard lock(process.mutex);
    hook = process.hook;
  }
  if (hook)
    (*hook)();
}

}  // namespace platform
