// A reader slot that queues: one background job at a time that the page
// still wants, a start while such a job runs waiting for it to end, and of
// the waiting starts only the newest running. Each job carries a kind; the
// page drops the runs whose rows it no longer wants (Drop), by kind or all
// of them, so that a job reading other lists than the running one's lets
// that one finish first.
//
// A dropped job is superseded at once: it is asked to stop, nothing it
// still posts reaches the row handler, and a start waiting for it (or made
// after it) runs at once, without waiting for its thread. Destroying the
// reader drops everything and waits for nothing.
//
// The reader reads as its slot does (platform::ui::ReaderSlot): from a start
// until the end of the last job it runs has reached the UI thread; a start
// that waits keeps it reading, since the job it waits for does. Made with a
// page's reader group, it is one of the group's readers: superseding the
// group drops every job, waiting ones included.
//
// UI thread for the members and the row handler; a job runs on the reader
// thread and sees only what it captured and its post and stop functions.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_group.h"
#include "platform/ui/reader_slot.h"

namespace framework {

template <class Row>
class QueuedReader final : public platform::ui::GroupedReader {
 public:
  // Posts a row to the UI thread; false once the run should stop.
  using PostFunction = std::function<bool(Row&&)>;
  using StopFunction = std::function<bool()>;
  using Job = std::function<void(const PostFunction& post, const StopFunction& stopRequested)>;
  using RowHandler = std::function<void(const Row&)>;
  static constexpr int kAnyKind = -1;

  // A reader of no group.
  explicit QueuedReader(RowHandler onRow) : slot_(std::move(onRow), [this](DWORD) { OnDone(); }) {}
  // One of `group`'s readers until it goes; `group` must outlive it.
  QueuedReader(platform::ui::ReaderGroup& group, RowHandler onRow)
      : GroupedReader(group), slot_(std::move(onRow), [this](DWORD) { OnDone(); }) {}
  ~QueuedReader() override = default;

  // Runs `job` now, or once the job the page still wants has ended
  // (replacing a start that already waits).
  void Start(Job job, int kind = 0) {
    if (slot_.IsReading()) {
      waiting_ = Waiting{std::move(job), kind};
      return;
    }
    waiting_.reset();
    Launch(std::move(job), kind);
  }

  // Drops the running job and the waiting start when they are of `kind`; a
  // start that still waits then runs at once.
  void Drop(int kind = kAnyKind) {
    if (slot_.IsReading() && (kind == kAnyKind || runningKind_ == kind))
      slot_.Supersede();
    if (waiting_ && (kind == kAnyKind || waiting_->kind == kind))
      waiting_.reset();
    LaunchWaiting();
  }

  // True while a job the page still wants runs, or its end is on its way.
  [[nodiscard]] bool IsReading() const override { return slot_.IsReading(); }
  [[nodiscard]] bool HasWaitingStart() const { return waiting_.has_value(); }
  // Drops every job.
  void Supersede() override { Drop(); }

 private:
  struct Waiting {
    Job job;
    int kind = 0;
  };

  void Launch(Job job, int kind) {
    runningKind_ = kind;
    slot_.Start(std::move(job), [](const Job& run, platform::ui::ReaderContext<Row>& context) {
      const StopFunction stop = [&] { return context.StopRequested(); };
      run([&](Row&& row) { return context.Post(std::move(row)); }, stop);
      return kReaderDone;
    });
  }

  void LaunchWaiting() {
    if (slot_.IsReading() || !waiting_)
      return;
    Waiting next = std::move(*waiting_);
    waiting_.reset();
    Launch(std::move(next.job), next.kind);
  }

  // The job's end, after its rows, with the slot no longer reading (a
  // dropped job's end never comes).
  void OnDone() { LaunchWaiting(); }

  int runningKind_ = 0;  // the kind of the job the slot reads, while it reads
  // The start that waits, if any.
  std::optional<Waiting> waiting_;
  platform::ui::ReaderSlot<Job, Row> slot_;  // last: superseded before the rest goes
};

}  // namespace framework
