// A reader slot that queues: one background job at a time, a start while a
// job runs waiting for it to end, and of the waiting starts only the newest
// running. Each job carries a kind; the page drops the runs whose rows it no
// longer wants (Drop), by kind or all of them, so that a job reading other
// lists than the running one's lets that one finish first.
//
// A dropped run is asked to stop and nothing it still posts reaches the row
// handler. Destroying the reader drops everything and waits for the running
// thread at most the join limit (3000 ms unless set).
//
// UI thread for the members and the row handler; a job runs on the reader
// thread and sees only what it captured and its post and stop functions.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace framework {

template <class Row>
class QueuedReader {
 public:
  // Posts a row to the UI thread; false once the run should stop.
  using PostFunction = std::function<bool(Row&&)>;
  using StopFunction = std::function<bool()>;
  using Job = std::function<void(const PostFunction& post, const StopFunction& stopRequested)>;
  using RowHandler = std::function<void(const Row&)>;
  static constexpr int kAnyKind = -1;

  explicit QueuedReader(RowHandler onRow)
      : onRow_(std::move(onRow)),
        slot_([this](const Tagged& row) { OnRow(row); }, [this](DWORD) { OnDone(); }) {}
  ~QueuedReader() { Drop(); }
  QueuedReader(const QueuedReader&) = delete;
  QueuedReader& operator=(const QueuedReader&) = delete;

  // Runs `job` now, or once the running job has ended (replacing a start
  // that already waits).
  void Start(Job job, int kind = 0) {
    if (slot_.IsRunning()) {
      waiting_ = Waiting{std::move(job), kind};
      return;
    }
    waiting_.reset();
    Launch(std::move(job), kind);
  }

  // Drops the running job and the waiting start when they are of `kind`.
  void Drop(int kind = kAnyKind) {
    if (running_ && (kind == kAnyKind || runningKind_ == kind)) {
      running_->store(true);
      running_.reset();
    }
    if (waiting_ && (kind == kAnyKind || waiting_->kind == kind))
      waiting_.reset();
  }

  // Drops everything and waits for the running thread at most `limit`;
  // true when no thread runs any more.
  bool Stop(std::chrono::milliseconds limit) {
    Drop();
    return slot_.Stop(limit);
  }

  [[nodiscard]] bool IsRunning() const { return slot_.IsRunning(); }
  [[nodiscard]] bool HasWaitingStart() const { return waiting_.has_value(); }
  void SetJoinLimit(std::chrono::milliseconds limit) { slot_.SetJoinLimit(limit); }
  [[nodiscard]] std::chrono::milliseconds JoinLimit() const { return slot_.JoinLimit(); }

 private:
  using DroppedFlag = std::shared_ptr<std::atomic<bool>>;
  struct Run {
    DroppedFlag dropped;
    Job job;
  };
  struct Tagged {
    DroppedFlag dropped;
    Row row;
  };
  struct Waiting {
    Job job;
    int kind = 0;
  };

  void Launch(Job job, int kind) {
    running_ = std::make_shared<std::atomic<bool>>(false);
    runningKind_ = kind;
    const bool started = slot_.Start(
        Run{running_, std::move(job)},
        [](const Run& run, platform::ui::ReaderContext<Tagged>& context) -> DWORD {
          const StopFunction stop = [&] { return context.StopRequested() || run.dropped->load(); };
          run.job(
              [&](Row&& row) {
                return !stop() && context.Post(Tagged{run.dropped, std::move(row)});
              },
              stop);
          return kReaderDone;
        });
    (void)started;  // the slot was idle: Start and OnDone run on this thread only
  }

  void OnRow(const Tagged& tagged) {
    if (!tagged.dropped->load())
      onRow_(tagged.row);
  }

  void OnDone() {
    if (!waiting_ || slot_.IsRunning())
      return;
    Waiting next = std::move(*waiting_);
    waiting_.reset();
    Launch(std::move(next.job), next.kind);
  }

  RowHandler onRow_;
  DroppedFlag running_;
  int runningKind_ = 0;
  std::optional<Waiting> waiting_;
  platform::ui::ReaderSlot<Run, Tagged> slot_;  // last: stopped before the rest goes
};

}  // namespace framework
