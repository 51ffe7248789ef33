#include "platform/ui/reader_threads.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <mutex>
#include <utility>

namespace platform::ui {
namespace {

// One reader thread, from its start until it is joined.
struct ReaderThread {
  void (*run)(void*);
  void* argument;
  pthread_t handle{};
  // Its reader has returned: what is left (its end, its clean-up) is short.
  bool finished = false;
};

struct Registry {
  std::mutex mutex;
  std::condition_variable finished;
  // Started and not yet joined; a list, so that each thread's record stays
  // where it is while others come and go.
  std::list<ReaderThread> threads;
};

void JoinFinishedAtExit();

// Never destroyed: a reader thread may finish while the process ends.
Registry& Threads() {
  static auto* const registry = [] {
    auto* const created = new Registry;
    std::atexit(&JoinFinishedAtExit);
    return created;
  }();
  return *registry;
}

std::atomic<bool> g_failStarts{false};

// The record of the reader thread running on this thread; null elsewhere.
thread_local ReaderThread* t_thisThread = nullptr;

void MarkFinished(ReaderThread& thread) {
  Registry& registry = Threads();
  const std::lock_guard lock(registry.mutex);
  thread.finished = true;
  registry.finished.notify_all();
}

void* ReaderThreadMain(void* record) {
  auto* thread = static_cast<ReaderThread*>(record);
  t_thisThread = thread;
  thread->run(thread->argument);
  detail::ReaderThreadReturned();  // unless `run` has said so already
  return nullptr;
}

// Joins every finished thread, and forgets it. A finished thread has only
// its end and its clean-up left, so the join is short and is made with the
// registry locked.
void JoinFinished(Registry& registry) {
  for (auto thread = registry.threads.begin(); thread != registry.threads.end();) {
    if (!thread->finished) {
      ++thread;
      continue;
    }
    (void)pthread_join(thread->handle, nullptr);
    thread = registry.threads.erase(thread);
  }
}

// A process that never waits for its readers (a console that knows nothing
// of them, a test) may end with some finished and not yet joined: they are
// joined as it ends, so that none is left behind unjoined (which a thread
// checker reports as leaked). Threads still running are left alone.
void JoinFinishedAtExit() {
  Registry& registry = Threads();
  const std::lock_guard lock(registry.mutex);
  JoinFinished(registry);
}

}  // namespace

std::size_t RunningReaderThreads() {
  Registry& registry = Threads();
  const std::lock_guard lock(registry.mutex);
  JoinFinished(registry);
  return registry.threads.size();
}

bool WaitForReaderThreads(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  Registry& registry = Threads();
  std::unique_lock lock(registry.mutex);
  for (;;) {
    JoinFinished(registry);
    if (registry.threads.empty())
      return true;
    if (registry.finished.wait_until(lock, deadline) == std::cv_status::timeout) {
      JoinFinished(registry);
      return registry.threads.empty();
    }
  }
}

namespace detail {

bool StartReaderThread(void (*run)(void*), void* argument) {
  Registry& registry = Threads();
  const std::lock_guard lock(registry.mutex);
  // Whatever finished since the last start is joined now, so that finished
  // threads never pile up in a process that nobody makes wait.
  JoinFinished(registry);
  if (g_failStarts.load())
    return false;
  ReaderThread& thread =
      registry.threads.emplace_back(ReaderThread{.run = run, .argument = argument});
  // The registry stays locked until the record holds the handle: the thread
  // cannot report itself finished before.
  if (pthread_create(&thread.handle, nullptr, &ReaderThreadMain, &thread) != 0) {
    registry.threads.pop_back();
    return false;
  }
  return true;
}

void ReaderThreadReturned() {
  // Once marked, the thread never takes the registry's lock again: a join
  // may be holding it, waiting for the thread.
  if (ReaderThread* const thread = std::exchange(t_thisThread, nullptr))
    MarkFinished(*thread);
}

FailedReaderThreadStarts::FailedReaderThreadStarts() {
  g_failStarts.store(true);
}

FailedReaderThreadStarts::~FailedReaderThreadStarts() {
  g_failStarts.store(false);
}

}  // namespace detail
}  // namespace platform::ui
