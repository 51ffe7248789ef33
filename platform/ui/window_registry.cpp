#include <mutex>
#include <unordered_map>

#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

struct Registry {
  std::mutex mutex;
  std::uintptr_t lastHandle = 0;
  std::unordered_map<HWND, CWnd*> windows;
};

// Never destroyed: windows that are statics of a module unregister while
// the process ends.
Registry& TheRegistry() {
  static auto* registry = new Registry();
  return *registry;
}

}  // namespace

HWND RegisterWindow(CWnd* window) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Handles count up and are never given out twice.
  const HWND hwnd = reinterpret_cast<HWND>(++registry.lastHandle);
  registry.windows.emplace(hwnd, window);
  return hwnd;
}

void RebindWindow(HWND hwnd, CWnd* window) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.windows[hwnd] = window;
}

void UnregisterWindow(HWND hwnd) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.windows.erase(hwnd);
}

CWnd* LookupWindow(HWND hwnd) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.windows.find(hwnd);
  return it == registry.windows.end() ? nullptr : it->second;
}

bool IsLiveWindow(HWND hwnd) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.windows.count(hwnd) != 0;
}

}  // namespace platform::ui
