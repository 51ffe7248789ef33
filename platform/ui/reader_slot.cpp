#include "platform/ui/reader_slot.h"

#include <condition_variable>
#include <mutex>
#include <thread>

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
  PostToUiThread([shared = shared_, runId = runId_, deliver = std::move(deliver)] {
    {
      std::lock_guard lock(shared->mutex);
      // A superseded run's rows, and anything after the slot went, are dropped.
      if (shared->Stopped(runId))
        return;
    }
    deliver();
  });
  return true;
}

ReaderCore::ReaderCore() : shared_(std::make_shared<ReaderShared>()) {}

ReaderCore::~ReaderCore() {
  Stop(kReaderJoinLimit);
  std::lock_guard lock(shared_->mutex);
  shared_->alive = false;
}

bool ReaderCore::Start(std::function<DWORD(const ReaderRun&)> body,
                       std::function<void(DWORD)> onEnd) {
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
  shared_->thread =
      std::thread([shared = shared_, runId, body = std::move(body), onEnd = std::move(onEnd)] {
        const ReaderRun run(shared, runId);
        const DWORD code = body(run);
        {
          std::lock_guard lock(shared->mutex);
          shared->exitCode = code;
          shared->running = false;
          shared->finished.notify_all();
        }
        // Told after the exit code is set, so the page sees the thread as ended.
        run.Post([onEnd, code] { onEnd(code); });
      });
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
