// Reader slot: the background reader of a page (a switch table walk). The
// slot's current run is the one whose rows the page wants; the person moving
// on (another switch, another page) makes a new run current at once.
//
// - Start runs `read(inputs, context)` on a new thread with a snapshot of its
//   inputs (the page's address, community, OIDs copied when it starts). It is
//   never refused: a run that still runs is superseded by the new one (asked
//   to stop; nothing more of it reaches the page, not even its end), and the
//   new run starts at once on a thread of its own, without waiting for the
//   old run's reader to return.
// - context.Post(row) sends a row to the UI thread tagged with its run; the
//   slot's row handler gets it there, unless the run was superseded by then
//   (a later Start, or Supersede) or the slot is gone: such rows are dropped.
//   When `read` returns, its exit code goes the same way, after the run's
//   rows, to the done handler.
// - IsReading is the one notion of "reading" every page asks: a slot reads
//   from Start until its run's end has reached the UI thread, or until the
//   run was superseded (Supersede, a later Start, the destructor). A run
//   whose thread has ended still reads while its rows and end are on their
//   way. The slot stops reading as its done handler is called: the handler
//   sees it ended, may ask its group whether the others have, and may start
//   the slot again.
// - Supersede (and the destructor) makes no run current: the running one is
//   asked to stop (context.StopRequested()) and whatever of it is still on
//   its way is dropped. Neither waits for a thread: a superseded thread ends
//   on its own, its Post calls doing nothing from then on.
// - The window thread never waits for a reader to return (for its switch,
//   a time-out). It does wait, briefly, in Start: every start first joins
//   the process's reader threads whose reader has already returned
//   (reader_threads.h), with the registry of threads locked, and so waits
//   for what those have left (posting their end, their thread-local
//   clean-up) and for a start, count or join elsewhere that holds the
//   registry.
// - A slot made with a ReaderGroup (reader_group.h) is one of the group's
//   readers until it goes: the page asks the group whether any reads and
//   supersedes them all.
// - Every thread, and every row it posts until the UI thread has handled it,
//   holds a lock on the module the slot was compiled into
//   (platform/ui/reader_module.h), so a host that unloads unused modules
//   keeps the module loaded while its code may still run, also after the
//   slot is gone.
//
// Threads: the slot's members are called on the UI thread; the handlers run
// there. `read` runs on the reader thread and must touch nothing of the page:
// it sees only its inputs and the context.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/base/types.h"
#include "platform/com/module.h"
#include "platform/ui/reader_group.h"
#include "platform/ui/reader_module.h"
#include "platform/ui/reader_threads.h"

namespace platform::ui {

// The exit code a run's done handler gets when no thread could be started
// for it: the run read nothing.
inline constexpr DWORD kReaderNotStarted = 0xFFFFFFFF;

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
  // True once the run was superseded, or its slot is gone.
  bool StopRequested() const;
  // Posts `deliver` to the UI thread unless the run was superseded; it runs
  // there only while the run is current.
  bool Post(std::function<void()> deliver) const;
  // Posts the run's end, after everything it posted before: on the UI
  // thread, if the run is still current, the slot stops reading and then
  // `end` runs. The run's last post.
  void PostEnd(std::function<void()> end) const;

 private:
  bool Send(std::function<void()> deliver, bool endsRun) const;

  std::shared_ptr<ReaderShared> shared_;
  unsigned runId_;
  com::ComModule* module_;
};

// The slot's side (UI thread).
class ReaderCore {
 public:
  ReaderCore();
  ~ReaderCore();  // Supersede(); nothing is delivered afterwards
  ReaderCore(const ReaderCore&) = delete;
  ReaderCore& operator=(const ReaderCore&) = delete;

  // Makes a new run current and starts `body` for it on a new thread; the
  // run current until then is superseded. Once `body` has returned, `onEnd`
  // gets its exit code on the UI thread (unless the run was superseded);
  // kReaderNotStarted, posted the same way, when no thread could be
  // started. The thread and its posts hold a lock on `module` (null: none)
  // while `body`, `onEnd` or a post may still run or release its code;
  // `module` must outlive them.
  void Start(std::function<DWORD(const ReaderRun&)> body, std::function<void(DWORD)> onEnd,
             com::ComModule* module);
  // From Start until the run's end reaches the UI thread, or Supersede.
  bool IsReading() const;
  void Supersede();

 private:
  std::shared_ptr<ReaderShared> shared_;
};
}  // namespace detail

template <class Row>
class ReaderContext {
 public:
  ReaderContext(const detail::ReaderRun& run,
                std::shared_ptr<std::function<void(const Row&)>> onRow)
      : run_(run), onRow_(std::move(onRow)) {}
  bool StopRequested() const { return run_.StopRequested(); }
  // False when nothing was posted (the run was superseded).
  bool Post(Row row) {
    return run_.Post([handler = onRow_, r = std::move(row)] { (*handler)(r); });
  }

 private:
  const detail::ReaderRun& run_;
  std::shared_ptr<std::function<void(const Row&)>> onRow_;
};

template <class Inputs, class Row>
class ReaderSlot final : public GroupedReader {
 public:
  using InputType = Inputs;
  using ReadFunction = std::function<DWORD(const Inputs&, ReaderContext<Row>&)>;
  using RowHandler = std::function<void(const Row&)>;
  using DoneHandler = std::function<void(DWORD exitCode)>;

  // A slot of no group.
  explicit ReaderSlot(RowHandler onRow, DoneHandler onDone = {})
      : onRow_(std::make_shared<RowHandler>(std::move(onRow))),
        onDone_(std::make_shared<DoneHandler>(std::move(onDone))) {}
  // One of `group`'s readers until it goes; `group` must outlive it.
  ReaderSlot(ReaderGroup& group, RowHandler onRow, DoneHandler onDone = {})
      : GroupedReader(group),
        onRow_(std::make_shared<RowHandler>(std::move(onRow))),
        onDone_(std::make_shared<DoneHandler>(std::move(onDone))) {}
  ~ReaderSlot() override = default;

  // Starts a run reading `inputs`, superseding the current one.
  void Start(Inputs inputs, ReadFunction read) {
    core_.Start(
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
  // From Start until the run's end has reached the UI thread (the done
  // handler is called with the slot no longer reading), or until the run
  // was superseded.
  [[nodiscard]] bool IsReading() const override { return core_.IsReading(); }
  // Makes no run current: what the running one still delivers is dropped,
  // its end included, and the slot reads no more.
  void Supersede() override { core_.Supersede(); }

 private:
  std::shared_ptr<RowHandler> onRow_;
  std::shared_ptr<DoneHandler> onDone_;
  detail::ReaderCore core_;  // last: superseded before the handlers go
};

}  // namespace platform::ui
