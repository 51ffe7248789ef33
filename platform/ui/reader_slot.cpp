#include "platform/ui/reader_slot.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ui/ui_thread.h"

namespace platform::ui {

namespace {

// The reader threads of the process, counted so that a host or a test can
// wait for the last one. Created once and never destroyed: a thread may end
// while the process is ending.
struct ThreadCount {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t running = 0;
};

ThreadCount& Threads() {
  static auto* const threads = new ThreadCount;
  return *threads;
}

}  // namespace

std::size_t RunningReaderThreads() {
  ThreadCount& threads = Threads();
  const std::lock_guard lock(threads.mutex);
  return threads.running;
}

bool WaitForReaderThreads(std::chrono::milliseconds limit) {
  ThreadCount& threads = Threads();
  std::unique_lock lock(threads.mutex);
  return threads.ended.wait_for(lock, limit, [&] { return threads.running == 0; });
}

namespace detail {

// Shared by the slot (UI thread) and its reader threads; the threads keep it
// alive after the slot is gone.
struct ReaderShared {
  std::mutex mutex;
  unsigned lastRun = 0;     // runs are numbered from 1
  unsigned currentRun = 0;  // 0: no run is current
  bool currentRunning = false;
  DWORD exitCode = 0;
  bool alive = true;  // false once the slot is destroyed

  bool Stopped(unsigned runId) const { return !alive || runId != currentRun; }
};

namespace {

// One lock on a module while the object lives; a copy holds one more. Its
// code is the window layer's own, never the module's: the last unlock must
// not return into code that may be unloaded the moment the count is zero.
class ModuleLockHold {
 public:
  explicit ModuleLockHold(com::ComModule* module) : module_(module) {
    if (module_)
      module_->Lock();
  }
  ModuleLockHold(const ModuleLockHold& other) : ModuleLockHold(other.module_) {}
  ModuleLockHold(ModuleLockHold&& other) noexcept
      : module_(std::exchange(other.module_, nullptr)) {}
  ModuleLockHold& operator=(const ModuleLockHold&) = delete;
  ModuleLockHold& operator=(ModuleLockHold&&) = delete;
  ~ModuleLockHold() {
    if (module_)
      module_->Unlock();
  }
  com::ComModule* Module() const { return module_; }

 private:
  com::ComModule* module_;
};

// A row (or the end) on its way to the UI thread. Members go in reverse
// order: the module's code in `deliver` first, the lock last.
struct Delivery {
  ModuleLockHold lock;
  std::shared_ptr<ReaderShared> shared;
  unsigned runId;
  std::function<void()> deliver;

  void operator()() const {
    {
      std::lock_guard guard(shared->mutex);
      // A superseded run's rows, and anything after the slot went, are dropped.
      if (shared->Stopped(runId))
        return;
    }
    deliver();
  }
};

// What a reader thread carries. Members go in reverse order: the module's
// code in `body` and `onEnd` first, the lock last.
struct ReaderWork {
  ModuleLockHold lock;
  std::shared_ptr<ReaderShared> shared;
  unsigned runId;
  std::function<DWORD(const ReaderRun&)> body;
  std::function<void(DWORD)> onEnd;
};

void RunReader(std::unique_ptr<ReaderWork> work) {
  {
    const ReaderRun run(work->shared, work->runId, work->lock.Module());
    const DWORD code = work->body(run);
    {
      std::lock_guard lock(work->shared->mutex);
      if (work->shared->currentRun == work->runId) {
        work->shared->exitCode = code;
        work->shared->currentRunning = false;
      }
    }
    // Told after the exit code is set, so the page sees the thread as ended.
    run.Post([onEnd = std::move(work->onEnd), code] { onEnd(code); });
    // Whatever of the module the thread still holds goes before its lock does.
    work.reset();
  }
  ThreadCount& threads = Threads();
  const std::lock_guard lock(threads.mutex);
  --threads.running;
  threads.ended.notify_all();
}

}  // namespace

bool ReaderRun::StopRequested() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->Stopped(runId_);
}

bool ReaderRun::Post(std::function<void()> deliver) const {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->Stopped(runId_))
      return false;
  }
  PostToUiThread(Delivery{ModuleLockHold(module_), shared_, runId_, std::move(deliver)});
  return true;
}

ReaderCore::ReaderCore() : shared_(std::make_shared<ReaderShared>()) {}

ReaderCore::~ReaderCore() {
  std::lock_guard lock(shared_->mutex);
  shared_->alive = false;
  shared_->currentRun = 0;
  shared_->currentRunning = false;
}

void ReaderCore::Start(std::function<DWORD(const ReaderRun&)> body,
                       std::function<void(DWORD)> onEnd, com::ComModule* module) {
  unsigned runId = 0;
  {
    std::lock_guard lock(shared_->mutex);
    runId = ++shared_->lastRun;
    // The run current until now is superseded: it sees StopRequested, and
    // nothing more of it is delivered.
    shared_->currentRun = runId;
    shared_->currentRunning = true;
    shared_->exitCode = STILL_ACTIVE;
  }
  {
    ThreadCount& threads = Threads();
    const std::lock_guard lock(threads.mutex);
    ++threads.running;
  }
  // The lock is taken here, before the thread exists, so the module is never
  // without it while the thread may run. Nobody joins the thread: it ends on
  // its own, holding what it needs.
  std::thread(&RunReader,
              std::make_unique<ReaderWork>(ReaderWork{ModuleLockHold(module), shared_, runId,
                                                      std::move(body), std::move(onEnd)}))
      .detach();
}

DWORD ReaderCore::ExitCode() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->currentRunning ? STILL_ACTIVE : shared_->exitCode;
}

bool ReaderCore::IsRunning() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->currentRunning;
}

unsigned ReaderCore::CurrentRun() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->currentRun;
}

void ReaderCore::Supersede() {
  std::lock_guard lock(shared_->mutex);
  shared_->currentRun = 0;
  shared_->currentRunning = false;
  shared_->exitCode = 0;
}

}  // namespace detail
}  // namespace platform::ui
