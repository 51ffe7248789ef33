// The checked-in model fixtures are exactly what generate_fixtures.py writes,
// so that a change to the script is not lost and no file is edited by hand.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace testing_switches {
namespace {

constexpr auto kGeneratorLimit = std::chrono::seconds(20);

TEST(FixtureGeneratorTest, CheckedInFixturesAreTheGeneratorsOutput) {
  const testing_support::TempDir directory;
  const std::string generated = directory.Path() + "/fixtures";
  const testing_support::ProcessRun run = testing_support::RunProcess(
      {ORVEX_PYTHON3, "-I", "-B", ORVEX_SWITCH_GENERATOR, generated}, {"PATH=/usr/bin:/bin"},
      directory.Path() + "/output", kGeneratorLimit);
  ASSERT_EQ(run.exitCode, 0) << run.error
                             << testing_support::ReadFile(directory.Path() + "/output");

  const std::filesystem::path checkedIn = std::filesystem::path(FixturePath("any")).parent_path();
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(generated)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++files;
    EXPECT_TRUE(testing_support::ReadFile((checkedIn / name).string()) ==
                testing_support::ReadFile(entry.path().string()))
        << "differs from what testing/switches/generate_fixtures.py writes; run it";
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace testing_switches
