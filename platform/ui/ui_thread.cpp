#include "platform/ui/ui_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/ui/window_state.h"
#include "platform/ui/wnd.h"

namespace platform::ui {
namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> tasks;
  std::function<void()> wakeHook;
  std::thread::id uiThread;
};

// Never destroyed: a reader thread left to end on its own may still post
// while the process ends.
Queue& TheQueue() {
  static auto* queue = new Queue();
  return *queue;
}

// Takes the next task, or nothing when the queue is empty.
std::function<void()> TakeTask() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  if (queue.tasks.empty())
    return {};
  std::function<void()> task = std::move(queue.tasks.front());
  queue.tasks.pop_front();
  return task;
}

// Waits until a task is queued or `deadline` has passed; true when one is.
// The queue is locked only while it waits: whoever calls `done` and the
// tasks after it calls them unlocked, as they may wait for a thread that is
// posting (a predicate that joins finished reader threads does).
bool WaitForTask(std::chrono::steady_clock::time_point deadline) {
  Queue& queue = TheQueue();
  std::unique_lock lock(queue.mutex);
  return queue.posted.wait_until(lock, deadline, [&] { return !queue.tasks.empty(); });
}

}  // namespace

void PostToUiThread(std::function<void()> task) {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.tasks.push_back(std::move(task));
  queue.posted.notify_all();
  if (queue.wakeHook)
    queue.wakeHook();
}

bool IsUiThread() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  if (queue.uiThread == std::thread::id())
    queue.uiThread = std::this_thread::get_id();
  return queue.uiThread == std::this_thread::get_id();
}

int PumpPending(int limit) {
  int ran = 0;
  while (ran < limit) {
    std::function<void()> task = TakeTask();
    if (!task)
      break;
    task();
    ++ran;
  }
  return ran;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::function<void()> task = TakeTask())
      task();
    else if (!WaitForTask(deadline))
      return done();
    // Tasks that keep coming (one that re-posts itself) end at the deadline.
    if (std::chrono::steady_clock::now() >= deadline)
      return done();
  }
  return true;
}

std::size_t PendingCount() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return queue.tasks.size();
}

void SetWakeHook(std::function<void()> hook) {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.wakeHook = std::move(hook);
}

}  // namespace platform::ui

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!platform::ui::IsLiveWindow(hwnd))
    return FALSE;
  platform::ui::PostToUiThread([hwnd, message, wParam, lParam] {
    // The window may have gone while the message waited: then it is dropped.
    if (CWnd* window = platform::ui::LookupWindow(hwnd))
      window->SendMessage(message, wParam, lParam);
  });
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* window = platform::ui::LookupWindow(hwnd);
  return window ? window->SendMessage(message, wParam, lParam) : 0;
}
