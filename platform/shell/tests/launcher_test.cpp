// Starting programs: the spawning launcher hands each argument over as it
// stands, refuses what it cannot start, and the launcher a test installs
// takes every start while it lives.
#include "platform/shell/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/testing/recording_launcher.h"
#include "testing/support/temp_dir.h"

namespace platform::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits, for a bounded time, until `path` exists.
bool AppearsWithin(const fs::path& path, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path))
      return true;
    std::this_thread::sleep_for(10ms);
  }
  return fs::exists(path);
}

TEST(SpawningLauncher, HandsEveryArgumentOverAsOneWithoutAShell) {
  const testing_support::TempDir dir;
  // Blanks, quotes and what a shell would run or expand stay in the name.
  const fs::path odd = fs::path(dir.Path()) / "a b; touch injected $(id) `id` 'q' \"d\" *";
  const fs::path plain = fs::path(dir.Path()) / "plain";
  ASSERT_TRUE(SpawningLauncher().Start({"/usr/bin/touch", odd.string(), plain.string()}));
  EXPECT_TRUE(AppearsWithin(plain, 10s));
  EXPECT_TRUE(AppearsWithin(odd, 10s));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2u) << "no other file: nothing was split or run";
  EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

TEST(SpawningLauncher, RefusesWhatItCannotStart) {
  const struct {
    const char* what;
    std::vector<std::string> argv;
  } cases[] = {
      {"no program", {}},
      {"a name on the search path", {"touch", "/tmp/x"}},
      {"a relative path", {"bin/browser"}},
      {"a zero byte", {"/usr/bin/touch", std::string("a\0b", 3)}},
      {"a missing program", {"/nonexistent/orvex-browser", "http://a/"}},
      {"a folder", {"/usr/bin"}},
  };
  for (const auto& c : cases) {
    const Result<void> started = SpawningLauncher().Start(c.argv);
    ASSERT_FALSE(started) << c.what;
    EXPECT_FALSE(started.error().text.empty()) << c.what;
  }
}

TEST(InstalledLauncher, TakesEveryStartWhileItLives) {
  {
    RecordingLauncher recording;
    EXPECT_TRUE(StartProgram({"/usr/bin/browser", "http://10.0.0.5/"}));
    recording.FailWith(Error{"refused"});
    const Result<void> failed = StartProgram({"/usr/bin/browser"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().text, "refused");
    EXPECT_EQ(recording.Started(),
              (std::vector<RecordingLauncher::Argv>{{"/usr/bin/browser", "http://10.0.0.5/"},
                                                    {"/usr/bin/browser"}}));
  }
  // Gone: starts go to the spawning launcher again.
  EXPECT_FALSE(StartProgram({"/nonexistent/orvex-browser"}));
}

}  // namespace
}  // namespace platform::shell
