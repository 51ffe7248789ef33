// Other threads post work to the UI thread; only the UI thread runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/ui/afx.h"

namespace platform::ui::tests {
namespace {

constexpr auto kGenerous = std::chrono::seconds(20);

class Counter : public CWnd {
 public:
  int received = 0;
  std::vector<LPARAM> values;
  LRESULT OnValue(WPARAM, LPARAM value) {
    ++received;
    values.push_back(value);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Counter, CWnd)
ON_MESSAGE(WM_APP + 9, OnValue)
END_MESSAGE_MAP()

TEST(UiThread, TasksFromOtherThreadsRunOnTheUiThreadInPostingOrder) {
  ASSERT_TRUE(IsUiThread());
  PumpPending();
  const auto uiThread = std::this_thread::get_id();
  constexpr int kThreads = 4;
  constexpr int kTasksEach = 200;
  std::vector<std::vector<int>> seen(kThreads);  // touched on the UI thread only
  bool wrongThread = false;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      EXPECT_FALSE(IsUiThread());
      for (int i = 0; i < kTasksEach; ++i) {
        PostToUiThread([&, t, i] {
          wrongThread = wrongThread || std::this_thread::get_id() != uiThread;
          seen[static_cast<std::size_t>(t)].push_back(i);
        });
      }
    });
  }
  for (std::thread& poster : posters)
    poster.join();
  const auto total = [&] {
    std::size_t n = 0;
    for (const auto& s : seen)
      n += s.size();
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return total() == kThreads * kTasksEach; }, kGenerous));
  EXPECT_FALSE(wrongThread);
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kTasksEach));
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
  }
}

TEST(UiThread, PostMessageFromAnotherThreadAndAWindowThatGoes) {
  PumpPending();
  Counter counter;
  ASSERT_TRUE(counter.Create(0, CRect(), nullptr, 0));
  const HWND handle = counter.m_hWnd;
  std::thread poster([handle] {
    for (LPARAM i = 0; i < 50; ++i)
      ::PostMessage(handle, WM_APP + 9, 0, i);
  });
  poster.join();
  ASSERT_TRUE(PumpUntil([&] { return counter.received == 50; }, kGenerous));
  EXPECT_EQ(counter.values.front(), 0);
  EXPECT_EQ(counter.values.back(), 49);

  std::thread late([handle] { ::PostMessage(handle, WM_APP + 9, 0, 99); });
  late.join();
  counter.DestroyWindow();
  PumpPending();
  EXPECT_EQ(counter.received, 50);  // dropped with its window
}

TEST(UiThread, PumpingIsBoundedAndWaitingEndsAtTheDeadline) {
  PumpPending();
  // A task that re-posts itself cannot hang a pump.
  std::function<void()> again;
  int runs = 0;
  again = [&] {
    ++runs;
    PostToUiThread(again);
  };
  PostToUiThread(again);
  EXPECT_EQ(PumpPending(10), 10);
  EXPECT_EQ(runs, 10);
  again = [&] { ++runs; };  // let the chain end
  PumpPending();
  EXPECT_EQ(PendingCount(), 0u);
  EXPECT_FALSE(PumpUntil([] { return false; }, std::chrono::milliseconds(20)));
  // Nor can it hang a pump that waits: the pump ends at its deadline while
  // the chain goes on (which gives up on its own long after).
  const auto chainEnds = std::chrono::steady_clock::now() + kGenerous;
  again = [&] {
    if (std::chrono::steady_clock::now() < chainEnds)
      PostToUiThread(again);
  };
  PostToUiThread(again);
  EXPECT_FALSE(PumpUntil([] { return false; }, std::chrono::milliseconds(20)));
  EXPECT_TRUE(std::chrono::steady_clock::now() < chainEnds) << "the pump ended at its deadline";
  again = [] {};
  PumpPending();

  std::atomic<int> woken{0};
  SetWakeHook([&] { ++woken; });
  std::thread poster([] { PostToUiThread([] {}); });
  poster.join();
  SetWakeHook({});
  EXPECT_EQ(woken.load(), 1);
  PumpPending();
}

// What a pump is waiting for may need another thread to post while it is
// asked (a predicate that joins finished reader threads waits for a thread
// posting its end), also when it is asked after the wait for posts has run
// out: the pump asks with the queue unlocked.
TEST(UiThread, APumpAsksWhileAnotherThreadMayPost) {
  PumpPending();
  constexpr auto kTimeout = std::chrono::milliseconds(20);
  const auto waitRunsOut = std::chrono::steady_clock::now() + kTimeout;
  std::promise<void> posted;
  std::future<void> postReturned = posted.get_future();
  std::thread poster;
  const auto done = [&] {
    if (std::chrono::steady_clock::now() < waitRunsOut)
      return false;
    if (!poster.joinable()) {
      poster = std::thread([&] {
        PostToUiThread([] {});
        posted.set_value();
      });
    }
    return postReturned.wait_for(kGenerous) == std::future_status::ready;
  };
  EXPECT_TRUE(PumpUntil(done, kTimeout)) << "the post waited for the pump";
  ASSERT_TRUE(poster.joinable());
  poster.join();
  PumpPending();
}

}  // namespace
}  // namespace platform::ui::tests
