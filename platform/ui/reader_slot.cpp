#include "platform/ui/reader_slot.h"

#include <memory>
#include <mutex>
#include <utility>

#include "platform/ui/ui_thread.h"

namespace platform::ui {

namespace detail {

// Shared by the slot (UI thread) and its reader threads; the threads keep it
// alive after the slot is gone.
struct ReaderShared {
  std::mutex mutex;
  unsigned lastRun = 0;  // runs are numbered from 1
  // The run the slot reads; 0 while it reads none: no run started yet, the
  // last one's end has reached the UI thread, it was superseded, or the
  // slot is gone. Changed on the UI thread only.
  unsigned currentRun = 0;

  bool Stopped(unsigned runId) const { return runId != currentRun; }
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
  bool endsRun;
  std::function<void()> deliver;

  void operator()() const {
    {
      std::lock_guard guard(shared->mutex);
      // A superseded run's rows, and anything after the slot went, are dropped.
      if (shared->Stopped(runId))
        return;
      // The run's end has reached the UI thread: the slot reads no more, also
      // while its done handler runs (which may start it again).
      if (endsRun)
        shared->currentRun = 0;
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

// Ends the run of `work` with `code`: its end is posted to the done handler,
// after everything the run posted before.
void EndRun(std::unique_ptr<ReaderWork> work, DWORD code) {
  const ReaderRun run(work->shared, work->runId, work->lock.Module());
  run.PostEnd([onEnd = std::move(work->onEnd), code] { onEnd(code); });
  // Whatever of the module the work still holds goes before its lock does.
  work.reset();
}

// A reader thread's body: the run, then its end.
void RunReader(void* argument) {
  std::unique_ptr<ReaderWork> work(static_cast<ReaderWork*>(argument));
  const DWORD code = work->body(ReaderRun(work->shared, work->runId, work->lock.Module()));
  // Said before the end is posted: whoever sees the end and then waits for
  // the thread finds it finished.
  detail::ReaderThreadReturned();
  EndRun(std::move(work), code);
}

}  // namespace

bool ReaderRun::StopRequested() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->Stopped(runId_);
}

bool ReaderRun::Post(std::function<void()> deliver) const {
  return Send(std::move(deliver), false);
}

void ReaderRun::PostEnd(std::function<void()> end) const {
  (void)Send(std::move(end), true);
}

bool ReaderRun::Send(std::function<void()> deliver, bool endsRun) const {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->Stopped(runId_))
      return false;
  }
  PostToUiThread(Delivery{ModuleLockHold(module_), shared_, runId_, endsRun, std::move(deliver)});
  return true;
}

ReaderCore::ReaderCore() : shared_(std::make_shared<ReaderShared>()) {}

// Nothing is delivered afterwards: no run is current, and no Start can make
// one so again.
ReaderCore::~ReaderCore() {
  Supersede();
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
  }
  // The lock is taken here, before the thread exists, so the module is never
  // without it while the thread may run. The thread ends on its own, holding
  // what it needs; nobody here waits for it.
  auto work = std::make_unique<ReaderWork>(
      ReaderWork{ModuleLockHold(module), shared_, runId, std::move(body), std::move(onEnd)});
  if (detail::StartReaderThread(&RunReader, work.get())) {
    (void)work.release();  // the thread's now
    return;
  }
  // Without a thread the run ends at once, having read nothing; the page
  // hears so as it hears of any end, and is not left reading for ever.
  EndRun(std::move(work), kReaderNotStarted);
}

bool ReaderCore::IsReading() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->currentRun != 0;
}

void ReaderCore::Supersede() {
  std::lock_guard lock(shared_->mutex);
  shared_->currentRun = 0;
}

}  // namespace detail
}  // namespace platform::ui
