// The reader slot: one background reader per slot, rows only from the current
// run, a bounded stop when the page goes, and the module lock its threads and
// rows hold.
#include "platform/ui/reader_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/module.h"
#include "platform/ui/reader_module.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::tests {
namespace {

constexpr auto kGenerous = std::chrono::seconds(20);
// Stands in for the 3000 ms a page waits for a reader that does not stop.
constexpr auto kShortJoinLimit = std::chrono::milliseconds(20);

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

// Waits (without pumping) until the slot's thread has ended.
bool WaitUntilEnded(const Slot& slot) {
  const auto deadline = std::chrono::steady_clock::now() + kGenerous;
  while (slot.IsRunning() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return !slot.IsRunning();
}

// Waits (without pumping) until at least `count` tasks are queued: a run's
// end is posted just after its thread reports itself ended.
bool WaitUntilQueued(std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + kGenerous;
  while (PendingCount() < count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return PendingCount() >= count;
}

DWORD PostRows(const Inputs& in, ReaderContext<std::string>& context) {
  for (int i = 0; i < in.rows; ++i)
    context.Post(in.address + "#" + std::to_string(i));
  return 0;
}

TEST(ReaderSlot, ReportsStillActiveAndRefusesASecondStart) {
  PumpPending();
  Page page;
  Gate gate;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  EXPECT_EQ(slot.GetExitCode(), 0u);
  ASSERT_TRUE(slot.Start(Inputs{"10.0.0.1", 2}, [&](const Inputs& in, auto& context) -> DWORD {
    gate.Wait(context);
    PostRows(in, context);
    return 7;
  }));
  EXPECT_EQ(slot.GetExitCode(), STILL_ACTIVE);
  EXPECT_FALSE(slot.Start(Inputs{"10.0.0.2", 2}, &PostRows));
  gate.Open();
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 1; }, kGenerous));
  EXPECT_EQ(slot.GetExitCode(), 7u);
  EXPECT_EQ(page.rows, (std::vector<std::string>{"10.0.0.1#0", "10.0.0.1#1"}));
  EXPECT_EQ(page.done, (std::vector<DWORD>{7}));
  // Once the thread ended, a new run starts.
  ASSERT_TRUE(slot.Start(Inputs{"10.0.0.3", 1}, &PostRows));
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 2; }, kGenerous));
  EXPECT_EQ(page.rows.back(), "10.0.0.3#0");
}

TEST(ReaderSlot, EachRunReadsTheSnapshotOfItsInputs) {
  PumpPending();
  Page page;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  Inputs inputs{"10.0.0.1", 1};
  Gate gate;
  ASSERT_TRUE(slot.Start(inputs, [&](const Inputs& in, auto& context) -> DWORD {
    gate.Wait(context);
    return PostRows(in, context);
  }));
  inputs.address = "changed after the start";
  gate.Open();
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 1; }, kGenerous));
  EXPECT_EQ(page.rows, (std::vector<std::string>{"10.0.0.1#0"}));
}

TEST(ReaderSlot, RowsOfASupersededRunNeverReachThePage) {
  PumpPending();
  Page page;
  Slot slot([&](const std::string& row) { page.rows.push_back(row); },
            [&](DWORD code) { page.done.push_back(code); });
  // Run 1 ends with its rows still queued; run 2 starts before they are delivered.
  ASSERT_TRUE(slot.Start(Inputs{"old", 3}, &PostRows));
  ASSERT_TRUE(WaitUntilEnded(slot));  // nothing is pumped meanwhile
  ASSERT_TRUE(WaitUntilQueued(4u));
  EXPECT_EQ(PendingCount(), 4u);  // three rows and the end of run 1
  ASSERT_TRUE(slot.Start(Inputs{"new", 2}, &PostRows));
  ASSERT_TRUE(PumpUntil([&] { return page.done.size() == 1; }, kGenerous));
  EXPECT_EQ(page.rows, (std::vector<std::string>{"new#0", "new#1"}));

  // Superseding the running run drops what it still delivers and asks it to stop.
  std::atomic<bool> sawStop{false};
  ASSERT_TRUE(slot.Start(Inputs{"dropped", 1}, [&](const Inputs& in, auto& context) -> DWORD {
    PostRows(in, context);
    while (!context.StopRequested())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sawStop = true;
    return 0;
  }));
  slot.Supersede();
  ASSERT_TRUE(slot.Stop(kGenerous));
  PumpPending();
  EXPECT_TRUE(sawStop);
  EXPECT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.done.size(), 1u);
}

TEST(ReaderSlot, DestroyingThePageWithABlockedReaderReturnsAndNothingArrivesAfterwards) {
  PumpPending();
  auto page = std::make_unique<Page>();
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  std::atomic<int> postsAccepted{0};
  auto slot =
      std::make_unique<Slot>([&page](const std::string& row) { page->rows.push_back(row); });
  slot->SetJoinLimit(kShortJoinLimit);
  ASSERT_TRUE(slot->Start(Inputs{"blocked", 0}, [&](const Inputs&, auto& context) -> DWORD {
    // A reader stuck in a call that ignores the stop request.
    while (!release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    postsAccepted += context.Post("late") ? 1 : 0;
    finished = true;
    return 0;
  }));
  // The slot goes with its page; it waits at most its join limit, then lets go.
  const auto before = std::chrono::steady_clock::now();
  slot.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, kGenerous);
  page.reset();
  release = true;
  // The abandoned reader ends on its own; its post is refused and nothing is queued.
  const auto deadline = std::chrono::steady_clock::now() + kGenerous;
  while (!finished && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(finished);
  EXPECT_EQ(postsAccepted, 0);
  EXPECT_EQ(PumpPending(), 0);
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
  const auto deadline = std::chrono::steady_clock::now() + kGenerous;
  while (module.CanUnloadNow() != S_OK && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return module.CanUnloadNow() == S_OK;
}

TEST(ReaderSlot, AReaderLeftRunningPastItsSlotKeepsItsModuleLoadedUntilItEnds) {
  PumpPending();
  com::ComModule module;
  const ReaderModuleScope scope(module);
  std::atomic<bool> release{false};
  auto slot = std::make_unique<Slot>([](const std::string&) {});
  slot->SetJoinLimit(kShortJoinLimit);
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  ASSERT_TRUE(slot->Start(Inputs{"blocked", 0}, [&](const Inputs&, auto&) -> DWORD {
    // Stuck in a call that ignores the stop request.
    while (!release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
  }));
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  // The page goes: the slot gives up waiting and lets the thread go on alone.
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
  ASSERT_TRUE(slot.Start(Inputs{"10.0.0.1", 2}, &PostRows));
  ASSERT_TRUE(WaitUntilQueued(3u));   // two rows and the end
  ASSERT_TRUE(slot.Stop(kGenerous));  // the thread has ended and is joined
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "queued rows still hold the module's code";
  EXPECT_EQ(PumpPending(), 3);
  EXPECT_TRUE(page.rows.empty()) << "a stopped run delivers nothing";
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace platform::ui::tests
