// orvex-console as a person runs it: what it refuses on its command line,
// with its exit status and message, before any command runs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"

namespace console {
namespace {

constexpr auto kRunLimit = std::chrono::seconds(60);

struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs orvex-console with `args` and a registry of its own, which lists no
// command: a run that goes ahead ends with "no command named".
Outcome RunConsole(const std::vector<std::string>& args) {
  const testing_support::TempDir settings;
  const testing_support::TempDir outputDir;
  const std::string outputPath = outputDir.Path() + "/output.txt";
  std::vector<std::string> argv = {ORVEX_CONSOLE_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment = testing_support::InheritedEnvironment();
  environment.push_back("ORVEX_SETTINGS_DIR=" + settings.Path());
  const testing_support::ProcessRun run =
      testing_support::RunProcess(argv, environment, outputPath, kRunLimit);
  EXPECT_TRUE(run.started) << run.error;
  EXPECT_TRUE(run.finished);
  return {run.exitCode, testing_support::ReadFile(outputPath)};
}

TEST(HostProgram, ASubmapIdThatIsNoLongIsRefusedBeforeAnythingRuns) {
  const std::string kRefused =
      "orvex-console: --submap takes a submap ID, a whole number from -2147483648 to "
      "2147483647, not ";
  const std::string kNotFound = "no command named Traffic\n";
  const struct {
    const char* submap;
    int exitCode;
    std::string output;
  } cases[] = {
      {"abc", 2, kRefused + "\"abc\"\n"},
      {"12abc", 2, kRefused + "\"12abc\"\n"},
      {"", 2, kRefused + "\"\"\n"},
      {"2147483648", 2, kRefused + "\"2147483648\"\n"},
      {"-2147483649", 2, kRefused + "\"-2147483649\"\n"},
      {"99999999999999999999", 2, kRefused + "\"99999999999999999999\"\n"},
      // Taken: the run goes ahead and finds no such command.
      {"2147483647", 1, kNotFound},
      {"-1", 1, kNotFound},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunConsole({"run", "Traffic", "--submap", c.submap});
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.submap;
    EXPECT_EQ(outcome.output, c.output) << c.submap;
  }
}

}  // namespace
}  // namespace console
