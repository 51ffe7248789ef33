// The reader slot: a start supersedes the running run and reads at once,
// rows only from the current run, reading until the run's end has reached the
// UI thread, nothing waited for when the page goes, the module lock its
// threads and rows hold, and a group of slots.
#include "platform/ui/reader_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/module.h"
#include "platform/ui/reader_group.h"
#include "platform/ui/reader_module.h"
#include "platform/ui/testing/reader_waits.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::tests {
namespace {

constexpr DWORD kReaderExitCode = 5;

struct Inputs {
  std::string address;
  int rows = 0;
};

using Slot = ReaderSlot<Inputs, std::string>;

// Holds reader threads until the test opens it.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  [[nodiscard]] bool IsOpen() {
    std::lock_guard lock(mutex_);
    return open_;
  }
  // Waits until opened or the run is asked to stop; true when opened.
  template <class Context>
  bool Wait(const Context& context) {
    std::unique_lock lock(mutex_);
    while (!open_) {
      if (context.StopRequested())
        return false;
      changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// A page stand-in: the rows and exit codes its handlers received.
struct Page {
  std::vector<std::string> rows;
  std::vector<DWORD> done;
};

// Waits (without pumping) until at least `count` tasks are queued.
bool WaitUntilQueued(std::size_t count) {
  return PollUntil([count] { return PendingCount() >= count; });
}

DWORD PostRows(const Inputs& in, ReaderContext<std::string>& context) {
  for (int i = 0; i < in.rows; ++i)
    context.Post(in.address + "#" + std::to_string(i));
  return 0;
}

TEST(ReaderSlot, AStartSupersedesTheRunningRunAndReadsAtOnce) {
  PumpPending();
  Page page;
  Gate gate;
  std::atomic<bool> oldSawStop{false};
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  EXPECT_FALSE(slot.IsReading());
  slot.Start(Inputs{"10.0.0.1", 2}, [&](const Inputs& in, auto& context) -> DWORD {
    PostRows(in, context);
    // Held until the test opens the gate, whatever it is asked.
    if (!gate.Wait(context)) {
      oldSawStop = true;
      (void)PollUntil([&] { return gate.IsOpen(); });
    }
    PostRows(in, context);
    return 7;
  });
  EXPECT_TRUE(slot.IsReading());
  // The person moves to another switch while the first is still read: the
  // new run reads at once, while the old thread is still held.
  slot.Start(Inputs{"10.0.0.2", 2}, &PostRows);
  EXPECT_TRUE(slot.IsReading());
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 1; }, kReadersEndLimit))
      << "the new run ends while the superseded one is still held";
  // The held thread notices the stop without posting anything: polled, not
  // pumped (a pump would sleep to its limit waiting for a post).
  ASSERT_TRUE(PollUntil([&] { return oldSawStop.load(); }))
      << "the superseded run was asked to stop";
  EXPECT_FALSE(slot.IsReading()) << "the held thread of the superseded run is no reading";
  gate.Open();
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  PumpPending();
  // Nothing of the first switch reaches the page: neither the rows it read
  // before the new start, nor those after, nor its end.
  EXPECT_EQ(page.rows, (std::vector<std::string>{"10.0.0.2#0", "10.0.0.2#1"}));
  EXPECT_EQ(page.done, (std::vector<DWORD>{0}));
  EXPECT_FALSE(slot.IsReading());
}

TEST(ReaderSlot, EachRunReadsTheSnapshotOfItsInputs) {
  PumpPending();
  Page page;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  Inputs inputs{"10.0.0.1", 1};
  Gate gate;
  slot.Start(inputs, [&](const Inputs& in, auto& context) -> DWORD {
    gate.Wait(context);
    return PostRows(in, context);
  });
  inputs.address = "changed after the start";
  gate.Open();
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 1; }, kReadersEndLimit));
  EXPECT_EQ(page.rows, (std::vector<std::string>{"10.0.0.1#0"}));
}

TEST(ReaderSlot, RowsOfASupersededRunNeverReachThePage) {
  PumpPending();
  Page page;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  // Run 1 ends with its rows still queued; run 2 starts before they are delivered.
  slot.Start(Inputs{"old", 3}, &PostRows);
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));  // nothing is pumped meanwhile
  ASSERT_TRUE(WaitUntilQueued(4u));
  EXPECT_EQ(PendingCount(), 4u);  // three rows and the end of run 1
  slot.Start(Inputs{"new", 2}, &PostRows);
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 1; }, kReadersEndLimit));
  EXPECT_EQ(page.rows, (std::vector<std::string>{"new#0", "new#1"}));

  // Superseding the running run drops what it still delivers and asks it to stop.
  std::atomic<bool> sawStop{false};
  slot.Start(Inputs{"dropped", 1}, [&](const Inputs& in, auto& context) -> DWORD {
    PostRows(in, context);
    sawStop = PollUntil([&] { return context.StopRequested(); });
    return 0;
  });
  slot.Supersede();
  EXPECT_FALSE(slot.IsReading());
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  PumpPending();
  EXPECT_TRUE(sawStop);
  EXPECT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.done.size(), 1u);
}

TEST(ReaderSlot, DestroyingThePageWithABlockedReaderWaitsForNothingAndNothingArrivesAfterwards) {
  PumpPending();
  auto page = std::make_unique<Page>();
  std::atomic<bool> release{false};
  std::atomic<bool> gaveUp{false};
  std::atomic<bool> finished{false};
  std::atomic<int> postsAccepted{0};
  auto slot =
      std::make_unique<Slot>([&page](const std::string& row) { page->rows.push_back(row); });
  slot->Start(Inputs{"blocked", 0}, [&](const Inputs&, auto& context) -> DWORD {
    // A reader stuck in a call that ignores the stop request, until the test
    // releases it (or, were the test to wait for it, until it gives up).
    gaveUp = !PollUntil([&] { return release.load(); });
    postsAccepted += context.Post("late") ? 1 : 0;
    finished = true;
    return 0;
  });
  // The slot goes with its page, without waiting for the thread: the
  // thread is released only once the slot is gone.
  slot.reset();
  EXPECT_FALSE(finished);
  page.reset();
  release = true;
  // The abandoned reader ends on its own; its post is refused and nothing is queued.
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  ASSERT_TRUE(finished);
  EXPECT_FALSE(gaveUp) << "the window thread waited for the reader";
  EXPECT_EQ(postsAccepted, 0);
  EXPECT_EQ(PumpPending(), 0);
}

TEST(ReaderSlot, ARunReadsUntilItsEndHasReachedTheUiThreadThoughItsThreadHasEnded) {
  PumpPending();
  Page page;
  Gate restarted;
  std::vector<bool> readingInDone;
  std::vector<std::size_t> rowsAtEnd;
  Slot* self = nullptr;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) {
              page.done.push_back(code);
              readingInDone.push_back(self->IsReading());
              rowsAtEnd.push_back(page.rows.size());
              // A done handler may start the slot again (a queue of jobs does).
              if (page.done.size() == 1) {
                self->Start(Inputs{"10.0.0.2", 1}, [&](const Inputs& in, auto& context) {
                  restarted.Wait(context);
                  return PostRows(in, context);
                });
              }
            });
  self = &slot;
  slot.Start(Inputs{"10.0.0.1", 2}, [](const Inputs& in, auto& context) -> DWORD {
    PostRows(in, context);
    return kReaderExitCode;
  });
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  ASSERT_TRUE(WaitUntilQueued(3u));  // two rows and the end, nothing pumped yet
  EXPECT_TRUE(slot.IsReading()) << "the thread has ended, its rows and end have not arrived";
  EXPECT_EQ(PumpPending(), 3);
  // The end came after the run's rows, with the slot no longer reading; the
  // start made in the done handler reads.
  EXPECT_EQ(rowsAtEnd, (std::vector<std::size_t>{2}));
  EXPECT_EQ(readingInDone, (std::vector<bool>{false}));
  EXPECT_TRUE(slot.IsReading());
  restarted.Open();
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 2; }, kReadersEndLimit));
  EXPECT_FALSE(slot.IsReading());
  EXPECT_EQ(page.done, (std::vector<DWORD>{kReaderExitCode, 0}));
  EXPECT_EQ(page.rows, (std::vector<std::string>{"10.0.0.1#0", "10.0.0.1#1", "10.0.0.2#0"}));
}

// A page's slots in one group: the group reads while any of them does, a
// done handler sees whether the others still read, a slot that goes leaves
// the group at once, and superseding the group stops every slot in it.
TEST(ReaderGroup, ReadsWhileAnySlotReadsAndSupersedesThemAll) {
  PumpPending();
  ReaderGroup group;
  Page page;
  std::vector<bool> othersReadingAtEnd;
  const auto row = [&](const std::string& r) { page.rows.push_back(r); };
  const auto done = [&](DWORD code) {
    page.done.push_back(code);
    othersReadingAtEnd.push_back(group.IsAnyReading());
  };
  Slot first(group, row, done);
  auto second = std::make_unique<Slot>(group, row, done);
  EXPECT_FALSE(group.IsAnyReading());
  first.Start(Inputs{"a", 1}, &PostRows);
  second->Start(Inputs{"b", 1}, &PostRows);
  EXPECT_TRUE(group.IsAnyReading());
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 2; }, kReadersEndLimit));
  EXPECT_FALSE(group.IsAnyReading());
  EXPECT_EQ(othersReadingAtEnd, (std::vector<bool>{true, false}))
      << "only the last end finds no slot of the group reading";

  // A slot that goes while it reads leaves the group reading nothing.
  const auto untilStopped = [](const Inputs& in, ReaderContext<std::string>& context) -> DWORD {
    PostRows(in, context);
    (void)PollUntil([&] { return context.StopRequested(); });
    return 0;
  };
  second->Start(Inputs{"gone", 1}, untilStopped);
  EXPECT_TRUE(group.IsAnyReading());
  second.reset();
  EXPECT_FALSE(group.IsAnyReading());

  // Superseding the group stops every slot in it; nothing of them arrives.
  Slot third(group, row, done);
  first.Start(Inputs{"a2", 1}, untilStopped);
  third.Start(Inputs{"c", 1}, untilStopped);
  group.SupersedeAll();
  EXPECT_FALSE(first.IsReading());
  EXPECT_FALSE(third.IsReading());
  EXPECT_FALSE(group.IsAnyReading());
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit)) << "every superseded run was asked to stop";
  PumpPending();
  std::ranges::sort(page.rows);  // the two first runs' threads raced
  EXPECT_EQ(page.rows, (std::vector<std::string>{"a#0", "b#0"}));
  EXPECT_EQ(page.done.size(), 2u);
}

// Names `module` as the one this program's readers lock, for one test.
class ReaderModuleScope {
 public:
  explicit ReaderModuleScope(com::ComModule& module) { SetReaderModule(&module); }
  ~ReaderModuleScope() { SetReaderModule(nullptr); }
  ReaderModuleScope(const ReaderModuleScope&) = delete;
  ReaderModuleScope& operator=(const ReaderModuleScope&) = delete;
};

// Waits (without pumping) until nothing holds a lock on `module`.
bool WaitUntilUnlocked(const com::ComModule& module) {
  return PollUntil([&] { return module.CanUnloadNow() == S_OK; });
}

TEST(ReaderSlot, AReaderLeftRunningPastItsSlotKeepsItsModuleLoadedUntilItEnds) {
  PumpPending();
  com::ComModule module;
  const ReaderModuleScope scope(module);
  std::atomic<bool> release{false};
  auto slot = std::make_unique<Slot>([](const std::string&) {});
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  slot->Start(Inputs{"blocked", 0}, [&](const Inputs&, auto&) -> DWORD {
    // Stuck in a call that ignores the stop request.
    (void)PollUntil([&] { return release.load(); });
    return 0;
  });
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  // The page goes: the slot lets the thread go on alone.
  slot.reset();
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "the abandoned thread still runs the module's code";
  release = true;
  EXPECT_TRUE(WaitUntilUnlocked(module));
  EXPECT_EQ(PumpPending(), 0);
}

TEST(ReaderSlot, RowsOnTheirWayKeepTheModuleLoadedUntilTheUiThreadHasThem) {
  PumpPending();
  com::ComModule module;
  const ReaderModuleScope scope(module);
  Page page;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  slot.Start(Inputs{"10.0.0.1", 2}, &PostRows);
  ASSERT_TRUE(WaitUntilQueued(3u));  // two rows and the end
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  slot.Supersede();
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "queued rows still hold the module's code";
  EXPECT_EQ(PumpPending(), 3);
  EXPECT_TRUE(page.rows.empty()) << "a superseded run delivers nothing";
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace platform::ui::tests
