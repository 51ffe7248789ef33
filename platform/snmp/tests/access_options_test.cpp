// The process's switch access options: the product's values, a test's own
// for a scope (nested scopes put each other back), and the pause that reads
// them.
#include "platform/snmp/access_options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/snmp/testing/scoped_access_options.h"

namespace platform::snmp {
namespace {

using std::chrono::milliseconds;

std::vector<milliseconds> g_paused;
void RecordPause(milliseconds duration) {
  g_paused.push_back(duration);
}

TEST(AccessOptionsTest, TheProductsValuesHoldUntilATestInstallsItsOwn) {
  const auto product = CurrentAccessOptions();
  EXPECT_EQ(product->walkRowBound, kMaxWalkRows);
  EXPECT_EQ(product->walkRowBound, 32768u);
  EXPECT_EQ(product->timeout, milliseconds(3000));
  ASSERT_TRUE(product->pause);

  g_paused.clear();
  {
    ScopedAccessOptions outer({.walkRowBound = 64, .pause = RecordPause});
    EXPECT_EQ(CurrentAccessOptions()->walkRowBound, 64u);
    EXPECT_EQ(CurrentAccessOptions()->timeout, kRequestTimeout) << "what the test left alone";
    Pause(milliseconds(100));
    {
      ScopedAccessOptions inner({.timeout = milliseconds(5), .pause = NoPause});
      EXPECT_EQ(CurrentAccessOptions()->walkRowBound, kMaxWalkRows);
      EXPECT_EQ(CurrentAccessOptions()->timeout, milliseconds(5));
      Pause(milliseconds(1000));
    }
    EXPECT_EQ(CurrentAccessOptions()->walkRowBound, 64u);
    Pause(milliseconds(300));
  }
  EXPECT_EQ(g_paused, (std::vector<milliseconds>{milliseconds(100), milliseconds(300)}));
  EXPECT_EQ(CurrentAccessOptions(), product);
}

// The product's pause sleeps the calling thread: the pauses the plug-ins
// make are real unless a test installs its own.
TEST(AccessOptionsTest, TheProductsPauseSleeps) {
  constexpr milliseconds kPause{20};
  const auto start = std::chrono::steady_clock::now();
  Pause(kPause);
  EXPECT_GE(std::chrono::steady_clock::now() - start, kPause);
}

// A value taken stays whole after its scope has ended: a reader thread
// still walking keeps the options it started with.
TEST(AccessOptionsTest, OptionsTakenOutliveTheirScope) {
  std::shared_ptr<const AccessOptions> taken;
  {
    ScopedAccessOptions scope({.walkRowBound = 7});
    taken = CurrentAccessOptions();
  }
  EXPECT_EQ(taken->walkRowBound, 7u);
  EXPECT_EQ(CurrentAccessOptions()->walkRowBound, kMaxWalkRows);
}

}  // namespace
}  // namespace platform::snmp
