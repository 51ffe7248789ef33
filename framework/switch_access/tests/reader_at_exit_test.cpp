// A process that ends while a page's reader still waits for a switch's
// answer (reader_at_exit_child.cpp): whether main waited for its readers
// first, as our hosts do, or returned at once, as a console that knows
// nothing of readers does, the process ends with exit status 0 and without
// a sanitizer's report. Each way several times: the reader's thread and the
// process's end run side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"

namespace framework {
namespace {

constexpr int kRunsEachWay = 5;
constexpr auto kRunLimit = std::chrono::seconds(60);

// The environment of this test, the sanitizers' options replaced: every
// report ends the child with a failure, and no leak is suppressed.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment;
  for (std::string& entry : testing_support::InheritedEnvironment()) {
    if (!entry.starts_with("ASAN_OPTIONS=") && !entry.starts_with("LSAN_OPTIONS="))
      environment.push_back(std::move(entry));
  }
  environment.emplace_back("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1");
  environment.emplace_back("LSAN_OPTIONS=");
  return environment;
}

TEST(ReaderAtExit, AProcessEndingUnderAWaitingReaderEndsCleanly) {
  const testing_support::TempDir outputDir;
  for (const char* mode : {"leave", "wait"}) {
    for (int run = 1; run <= kRunsEachWay; ++run) {
      const std::string outputPath =
          outputDir.Path() + "/" + mode + "-" + std::to_string(run) + ".txt";
      const testing_support::ProcessRun child = testing_support::RunProcess(
          {ORVEX_READER_AT_EXIT_CHILD, mode}, ChildEnvironment(), outputPath, kRunLimit);
      const std::string output = testing_support::ReadFile(outputPath);
      ASSERT_TRUE(child.started) << child.error;
      EXPECT_TRUE(child.finished) << mode << " run " << run;
      EXPECT_EQ(child.exitCode, 0) << mode << " run " << run << ":\n" << output;
      EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << mode << " run " << run << ":\n"
                                                             << output;
    }
  }
}

}  // namespace
}  // namespace framework
