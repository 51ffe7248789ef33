// The reader threads of the process: a wait ends only once its threads have
// wholly ended, their thread-local clean-up included, and a run whose
// thread cannot be started ends at once instead of reading for ever.
#include "platform/ui/reader_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/com/module.h"
#include "platform/ui/reader_module.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/reader_waits.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::tests {
namespace {

// Long enough for a wait that ends before the clean-up to be seen doing so.
constexpr auto kSlowCleanUp = std::chrono::milliseconds(100);

using Slot = ReaderSlot<int, int>;

std::atomic<int> g_cleanedUp{0};

// A thread's data freed as the thread ends, after its reader has returned,
// and slowly, as a library's per-thread data may be.
struct PerThreadData {
  void Use() {}
  ~PerThreadData() {
    std::this_thread::sleep_for(kSlowCleanUp);
    ++g_cleanedUp;
  }
};

TEST(ReaderThreads, AWaitEndsOnlyOnceEveryThreadsCleanUpHasRun) {
  PumpPending();
  g_cleanedUp = 0;
  constexpr int kReaders = 3;
  std::vector<std::unique_ptr<Slot>> slots;
  for (int i = 0; i < kReaders; ++i) {
    slots.push_back(std::make_unique<Slot>([](const int&) {}));
    slots.back()->Start(i, [](const int&, ReaderContext<int>&) -> DWORD {
      thread_local PerThreadData data;
      data.Use();
      return 0;
    });
  }
  slots.clear();  // the pages go; their readers end on their own
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  EXPECT_EQ(g_cleanedUp, kReaders) << "a thread still cleaning up counted as ended";
  EXPECT_EQ(RunningReaderThreads(), 0u);
  PumpPending();
}

TEST(ReaderThreads, AWaitAtItsLimitSaysThatReadersStillRun) {
  std::atomic<bool> release{false};
  Slot slot([](const int&) {});
  slot.Start(0, [&](const int&, ReaderContext<int>&) -> DWORD {
    (void)PollUntil([&] { return release.load(); });
    return 0;
  });
  EXPECT_FALSE(WaitForReaderThreads(std::chrono::milliseconds(20)));
  EXPECT_EQ(RunningReaderThreads(), 1u);
  release = true;
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
  EXPECT_EQ(RunningReaderThreads(), 0u);
  PumpPending();
}

// Names `module` as the one this program's readers lock, for one test.
class ReaderModuleScope {
 public:
  explicit ReaderModuleScope(com::ComModule& module) { SetReaderModule(&module); }
  ~ReaderModuleScope() { SetReaderModule(nullptr); }
  ReaderModuleScope(const ReaderModuleScope&) = delete;
  ReaderModuleScope& operator=(const ReaderModuleScope&) = delete;
};

TEST(ReaderThreads, ARunWhoseThreadCannotStartEndsAtOnceHavingReadNothing) {
  PumpPending();
  com::ComModule module;
  const ReaderModuleScope scope(module);
  std::vector<DWORD> done;
  std::atomic<bool> ran{false};
  Slot slot([](const int&) {}, [&](DWORD code) { done.push_back(code); });
  const auto read = [&](const int&, ReaderContext<int>&) -> DWORD {
    ran = true;
    return 0;
  };
  {
    const detail::FailedReaderThreadStarts noThreads;
    slot.Start(0, read);
    EXPECT_EQ(RunningReaderThreads(), 0u);
    EXPECT_TRUE(done.empty()) << "the end comes as any end does, through the queue";
    ASSERT_TRUE(PumpUntil([&] { return !done.empty(); }, kReadersEndLimit));
  }
  EXPECT_EQ(done, (std::vector<DWORD>{kReaderNotStarted}));
  EXPECT_FALSE(ran);
  EXPECT_EQ(module.CanUnloadNow(), S_OK) << "a run that never started keeps no lock";

  // Once threads can be had again, the slot reads as before.
  slot.Start(0, read);
  ASSERT_TRUE(PumpUntil([&] { return done.size() == 2; }, kReadersEndLimit));
  EXPECT_EQ(done.back(), 0u);
  EXPECT_TRUE(ran);
  ASSERT_TRUE(WaitForReaderThreads(kReadersEndLimit));
}

}  // namespace
}  // namespace platform::ui::tests
