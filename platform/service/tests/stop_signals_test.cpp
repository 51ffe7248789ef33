/*
 * Tests StopSignals with real signals sent to this process. Both signals stay blocked while the
 * object lives, and a pending one is taken by Wait and by WaitFor. Threads started later inherit
 * the block, the old mask returns when the object is destroyed, and WaitFor times out when nothing
 * comes.
 */
#include "platform/service/stop_signals.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <thread>

namespace platform::service {
namespace {

bool Blocked(int signal_number) {
  sigset_t current;
  // With a null new set the call only reads the current mask, and SIG_BLOCK has no effect.
  pthread_sigmask(SIG_BLOCK, nullptr, &current);
  return sigismember(&current, signal_number) == 1;
}

TEST(StopSignals, TakesASignalSentToTheProcessAndRestoresTheMask) {
  ASSERT_FALSE(Blocked(SIGTERM));
  {
    StopSignals signals;
    EXPECT_TRUE(Blocked(SIGTERM));
    EXPECT_TRUE(Blocked(SIGINT));
    // The signal is blocked, so it stays pending until Wait takes it and does not end the process.
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    EXPECT_EQ(signals.Wait(), SIGTERM);
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    EXPECT_EQ(signals.WaitFor(std::chrono::seconds(5)), SIGINT);
  }
  // These checks come after the scope closes, so they see the mask the destructor restored.
  EXPECT_FALSE(Blocked(SIGTERM));
  EXPECT_FALSE(Blocked(SIGINT));
}

TEST(StopSignals, ThreadsStartedLaterDoNotTakeTheSignal) {
  StopSignals signals;
  bool worker_blocked = false;
  std::thread worker([&] { worker_blocked = Blocked(SIGTERM); });
  worker.join();
  EXPECT_TRUE(worker_blocked);
}

TEST(StopSignals, WaitForGivesUpWhenNoSignalComes) {
  StopSignals signals;
  EXPECT_EQ(signals.WaitFor(std::chrono::milliseconds(50)), std::nullopt);
}

}  // namespace
}  // namespace platform::service
