#include "platform/ui/reader_slot.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ui/ui_thread.h"

namespace platform::ui::detail {

// Shared by the slot (UI thread) and its reader threads; the threads keep it
// alive after the slot is gone.
struct ReaderShared {
  std::mutex mutex;
  std::condition_variable finished;
  bool running = false;
  DWORD exitCode = 0;
  unsigned currentRun = 0;   // runs are numbered from 1; superseding skips a number
  unsigned stoppedUpTo = 0;  // runs up to this one were asked to stop
  bool alive = true;         // false once the slot is destroyed
  std::thread thread;        // touched by the UI thread only

  bool Stopped(unsigned runId) const {
    return !alive || runId <= stoppedUpTo || runId != currentRun;
  }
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
  const ReaderRun run(work->shared, work->runId, work->lock.Module());
  const DWORD code = work->body(run);
  {
    std::lock_guard lock(work->shared->mutex);
    work->shared->exitCode = code;
    work->shared->running = false;
    work->shared->finished.notify_all();
  }
  // Told after the exit code is set, so the page sees the thread as ended.
  run.Post([onEnd = std::move(work->onEnd), code] { onEnd(code); });
  // Whatever of the module the thread still holds goes before its lock does.
  work.reset();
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
  Stop(joinLimit_);
  std::lock_guard lock(shared_->mutex);
  shared_->alive = false;
}

bool ReaderCore::Start(std::function<DWORD(const ReaderRun&)> body,
                       std::function<void(DWORD)> onEnd, com::ComModule* module) {
  unsigned runId = 0;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->running)
      return false;
    runId = ++shared_->currentRun;
    shared_->running = true;
    shared_->exitCode = STILL_ACTIVE;
  }
  // The previous thread has ended (running is false): joining it does not wait.
  if (shared_->thread.joinable())
    shared_->thread.join();
  // The lock is taken here, before the thread exists, so the module is never
  // without it while the thread may run.
  shared_->thread = std::thread(
      &RunReader, std::make_unique<ReaderWork>(ReaderWork{ModuleLockHold(module), shared_, runId,
                                                          std::move(body), std::move(onEnd)}));
  return true;
}

DWORD ReaderCore::ExitCode() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running ? STILL_ACTIVE : shared_->exitCode;
}

bool ReaderCore::IsRunning() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

unsigned ReaderCore::CurrentRun() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->currentRun;
}

void ReaderCore::Supersede() {
  std::lock_guard lock(shared_->mutex);
  ++shared_->currentRun;
}

bool ReaderCore::Stop(std::chrono::milliseconds limit) {
  bool ended = false;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stoppedUpTo = shared_->currentRun;
    ended = shared_->finished.wait_for(lock, limit, [&] { return !shared_->running; });
  }
  if (!shared_->thread.joinable())
    return ended;
  if (ended) {
    shared_->thread.join();
  } else {
    // It did not stop in time: it ends on its own, and its posts are refused.
    shared_->thread.detach();
  }
  return ended;
}

}  // namespace platform::ui::detail
