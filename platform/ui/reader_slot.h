// Reader slot: one background reader of a page (a switch table walk) at a time.
//
// - Start runs `read(inputs, context)` on a new thread with a snapshot of its
//   inputs (the page's address, community, OIDs copied when it starts); it is
//   refused (false) while the previous run's thread still runs.
// - GetExitCode is STILL_ACTIVE (259) while the thread runs, then the value
//   `read` returned (0 before the first run).
// - context.Post(row) sends a row to the UI thread tagged with its run; the
//   slot's row handler gets it there, unless the run was superseded by then
//   (a later Start, or Supersede) or the slot is gone: such rows are dropped.
//   The done handler gets the exit code the same way, after the run's rows,
//   once GetExitCode no longer reports STILL_ACTIVE.
// - Stop (and the destructor) asks the run to stop (context.StopRequested()),
//   drops whatever of it is still on its way, and waits for its thread at
//   most the join limit (3000 ms unless SetJoinLimit says otherwise). A
//   thread that does not end in time is left to end on its own: its Post
//   calls do nothing from then on, and nothing of it reaches the UI thread.
// - The thread, and every row it posts until the UI thread has handled it,
//   holds a lock on the module the slot was compiled into
//   (platform/ui/reader_module.h), so a host that unloads unused modules
//   keeps the module loaded while its code may still run.
//
// Threads: the slot's members are called on the UI thread; the handlers run
// there. `read` runs on the reader thread and must touch nothing of the page:
// it sees only its inputs and the context.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "platform/base/types.h"
#include "platform/com/module.h"
#include "platform/ui/reader_module.h"

// Exit code of a thread that has not ended yet.
inline constexpr DWORD STILL_ACTIVE = 259;

namespace platform::ui {

inline constexpr std::chrono::milliseconds kReaderJoinLimit{3000};

namespace detail {
struct ReaderShared;

// One run as its thread sees it (type-independent part); usable after the
// slot is gone.
class ReaderRun {
 public:
  // `module`: the module whose lock each post holds until it is handled
  // (null: none).
  ReaderRun(std::shared_ptr<ReaderShared> shared, unsigned runId, com::ComModule* module)
      : shared_(std::move(shared)), runId_(runId), module_(module) {}
  unsigned Id() const { return runId_; }
  // True once the run was stopped or superseded, or its slot is gone.
  bool StopRequested() const;
  // Posts `deliver` to the UI thread unless the run was stopped; it runs
  // there only while the run is current and the slot alive.
  bool Post(std::function<void()> deliver) const;

 private:
  std::shared_ptr<ReaderShared> shared_;
  unsigned runId_;
  com::ComModule* module_;
};

// The slot's side (UI thread).
class ReaderCore {
 public:
  ReaderCore();
  ~ReaderCore();  // Stop(JoinLimit()); nothing is delivered afterwards
  ReaderCore(const ReaderCore&) = delete;
  ReaderCore& operator=(const ReaderCore&) = delete;

  // Starts `body` on a new thread; false while the previous thread runs.
  // Once the thread has ended, `onEnd` gets its exit code on the UI thread
  // (unless the run was stopped or superseded). The thread and its posts
  // hold a lock on `module` (null: none) while `body`, `onEnd` or a post may
  // still run or release its code; `module` must outlive them.
  bool Start(std::function<DWORD(const ReaderRun&)> body, std::function<void(DWORD)> onEnd,
             com::ComModule* module);
  DWORD ExitCode() const;
  bool IsRunning() const;
  unsigned CurrentRun() const;
  void Supersede();
  bool Stop(std::chrono::milliseconds limit);
  std::chrono::milliseconds JoinLimit() const { return joinLimit_; }
  void SetJoinLimit(std::chrono::milliseconds limit) { joinLimit_ = limit; }

 private:
  std::shared_ptr<ReaderShared> shared_;
  std::chrono::milliseconds joinLimit_ = kReaderJoinLimit;
};
}  // namespace detail

template <class Row>
class ReaderContext {
 public:
  ReaderContext(const detail::ReaderRun& run,
                std::shared_ptr<std::function<void(const Row&)>> onRow)
      : run_(run), onRow_(std::move(onRow)) {}
  bool StopRequested() const { return run_.StopRequested(); }
  // False when nothing was posted (the run was asked to stop).
  bool Post(Row row) {
    return run_.Post([handler = onRow_, r = std::move(row)] { (*handler)(r); });
  }
  unsigned RunId() const { return run_.Id(); }

 private:
  const detail::ReaderRun& run_;
  std::shared_ptr<std::function<void(const Row&)>> onRow_;
};

template <class Inputs, class Row>
class ReaderSlot {
 public:
  using InputType = Inputs;
  using ReadFunction = std::function<DWORD(const Inputs&, ReaderContext<Row>&)>;
  using RowHandler = std::function<void(const Row&)>;
  using DoneHandler = std::function<void(DWORD exitCode)>;

  explicit ReaderSlot(RowHandler onRow, DoneHandler onDone = {})
      : onRow_(std::make_shared<RowHandler>(std::move(onRow))),
        onDone_(std::make_shared<DoneHandler>(std::move(onDone))) {}
  ~ReaderSlot() = default;
  ReaderSlot(const ReaderSlot&) = delete;
  ReaderSlot& operator=(const ReaderSlot&) = delete;

  bool Start(Inputs inputs, ReadFunction read) {
    return core_.Start(
        [in = std::move(inputs), fn = std::move(read),
         onRow = onRow_](const detail::ReaderRun& run) -> DWORD {
          ReaderContext<Row> context(run, onRow);
          return fn(in, context);
        },
        [onDone = onDone_](DWORD code) {
          if (*onDone)
            (*onDone)(code);
        },
        ReaderModule());
  }
  DWORD GetExitCode() const { return core_.ExitCode(); }
  bool IsRunning() const { return core_.IsRunning(); }
  unsigned CurrentRun() const { return core_.CurrentRun(); }
  // Drops whatever the current run still delivers.
  void Supersede() { core_.Supersede(); }
  // True when no thread runs any more. Without a limit: the join limit.
  bool Stop() { return core_.Stop(core_.JoinLimit()); }
  bool Stop(std::chrono::milliseconds limit) { return core_.Stop(limit); }
  // How long Stop() and the destructor wait for a running thread (3000 ms
  // unless set; tests shorten it).
  void SetJoinLimit(std::chrono::milliseconds limit) { core_.SetJoinLimit(limit); }
  [[nodiscard]] std::chrono::milliseconds JoinLimit() const { return core_.JoinLimit(); }

 private:
  std::shared_ptr<RowHandler> onRow_;
  std::shared_ptr<DoneHandler> onDone_;
  detail::ReaderCore core_;  // last: stopped before the handlers go
};

}  // namespace platform::ui
