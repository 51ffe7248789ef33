// Starting a page's readers in order: the first one still running ends the
// start-up, a reader without inputs is passed over.
#include "framework/switch_access/reader_start_up.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ui/reader_slot.h"
#include "platform/ui/ui_thread.h"

namespace framework {
namespace {

using Slot = platform::ui::ReaderSlot<std::string, int>;
using Context = platform::ui::ReaderContext<int>;

constexpr auto kWaitLimit = std::chrono::seconds(20);

// Holds the readers that wait on it until the test opens it (or their run
// is stopped).
class Gate {
 public:
  ~Gate() { Open(); }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Wait(const Context& context) {
    std::unique_lock lock(mutex_);
    while (!open_ && !context.StopRequested())
      changed_.wait_for(lock, std::chrono::milliseconds(5));
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

DWORD ReadNothing(const std::string&, Context&) {
  return 0;
}

class ReaderStartUpTest : public ::testing::Test {
 protected:
  ReaderStartUpTest() { platform::ui::PumpPending(); }
  ~ReaderStartUpTest() override {
    gate_.Open();
    for (Slot* slot : {&first_, &second_, &third_})
      (void)slot->Stop();
    platform::ui::PumpPending();
  }

  // Starts `slot` on a run that holds until the gate opens.
  void Hold(Slot& slot) {
    ASSERT_TRUE(slot.Start("held", [this](const std::string&, Context& context) -> DWORD {
      gate_.Wait(context);
      return 0;
    }));
  }

  Gate gate_;
  Slot first_{[](int) {}};
  Slot second_{[](int) {}};
  Slot third_{[](int) {}};
};

TEST_F(ReaderStartUpTest, StartsEveryIdleReaderInOrder) {
  ReaderStartUp startUp;
  EXPECT_TRUE(startUp.Start(first_, "10.0.0.1", &ReadNothing));
  EXPECT_TRUE(startUp.Start(second_, "10.0.0.1", &ReadNothing));
  EXPECT_TRUE(startUp.Start(third_, "10.0.0.1", &ReadNothing));
  EXPECT_FALSE(startUp.Ended());
  EXPECT_EQ(first_.CurrentRun() + second_.CurrentRun() + third_.CurrentRun(), 3u);
}

TEST_F(ReaderStartUpTest, TheFirstReaderStillRunningEndsTheStartUpThere) {
  ASSERT_NO_FATAL_FAILURE(Hold(second_));
  ReaderStartUp startUp;
  EXPECT_TRUE(startUp.Start(first_, "10.0.0.2", &ReadNothing));
  EXPECT_FALSE(startUp.Start(second_, "10.0.0.2", &ReadNothing));
  EXPECT_TRUE(startUp.Ended());
  // The reader after it is idle, yet it does not start either.
  EXPECT_FALSE(startUp.Start(third_, "10.0.0.2", &ReadNothing));
  EXPECT_EQ(third_.CurrentRun(), 0u);
  EXPECT_EQ(second_.CurrentRun(), 1u) << "the held run goes on";
}

TEST_F(ReaderStartUpTest, AReaderWithoutInputsIsPassedOverUnlessItStillRuns) {
  ReaderStartUp idle;
  EXPECT_FALSE(idle.StartIfAny(first_, std::optional<std::string>(), &ReadNothing));
  EXPECT_FALSE(idle.Ended());
  EXPECT_TRUE(idle.StartIfAny(second_, std::optional<std::string>("10.0.0.3"), &ReadNothing));
  EXPECT_EQ(first_.CurrentRun(), 0u);
  EXPECT_EQ(second_.CurrentRun(), 1u);

  // A run begun for an earlier model still holds the slot: the start-up ends.
  ASSERT_NO_FATAL_FAILURE(Hold(third_));
  ReaderStartUp busy;
  EXPECT_FALSE(busy.StartIfAny(third_, std::optional<std::string>(), &ReadNothing));
  EXPECT_TRUE(busy.Ended());
}

}  // namespace
}  // namespace framework
