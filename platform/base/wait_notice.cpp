#include "platform/base/wait_notice.h"

#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex g_hookMutex;
// Replaced whole, never changed in place: a notice runs the hook it took
// while another thread installs the next.
std::shared_ptr<const WaitNoticeHook> g_hook;

}  // namespace

WaitNoticeHook SetWaitNoticeHook(WaitNoticeHook hook) {
  auto installed = hook ? std::make_shared<const WaitNoticeHook>(std::move(hook)) : nullptr;
  const std::lock_guard lock(g_hookMutex);
  std::swap(g_hook, installed);
  return installed ? *installed : WaitNoticeHook();
}

void NoticeComingWait() {
  std::shared_ptr<const WaitNoticeHook> hook;
  {
    const std::lock_guard lock(g_hookMutex);
    hook = g_hook;
  }
  if (hook)
    (*hook)();
}

}  // namespace platform
