// orvex-simulated-switches, the program the console demo starts: switches of
// one model on one port until it is told to stop, and clear refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/agent_probe.h"

namespace testing_switches {
namespace {

using ::testing::StartsWith;
using testing_support::InheritedEnvironment;
using testing_support::ReadFile;

// All switches in these tests are of this model.
constexpr auto kModel = "KVN4420-10";
// Two loopback addresses served on one shared port.
const std::vector<std::string> kAddresses = {"127.0.0.31", "127.0.0.32"};
// Two switches start within seconds; the program is given up after 30.
constexpr auto kReadyLimit = std::chrono::seconds(30);
constexpr auto kReadyCheck = std::chrono::milliseconds(100);
constexpr auto kStopLimit = std::chrono::seconds(20);
// These match the tools' answer timeout of 2 s and silence timeout of 0.3 s.
constexpr auto kAnswerWait = std::chrono::milliseconds(2000);
constexpr auto kSilenceWait = std::chrono::milliseconds(300);

std::vector<std::string> Command(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{ORVEX_SIMULATED_SWITCHES};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// The port of the "ready <port>" line, once the program printed it.
std::optional<std::uint16_t> ReadyPort(const std::string& output) {
  std::istringstream lines(output);
  std::string word;
  unsigned port = 0;
  // Reads the first word and the number after it. "ready 16100" gives 16100, while partial output
  // such as "ready" alone fails extraction and yields nothing, so the caller keeps polling.
  if (lines >> word >> port && word == "ready")
    return static_cast<std::uint16_t>(port);
  return std::nullopt;
}

TEST(SimulatedSwitchesProgram, ServesEveryAddressUntilTerminated) {
  const testing_support::TempDir dir;
  const std::string outputPath = dir.Path() + "/switches.out";
  // Port "0" leaves the choice of port to the program, and the test learns the port from the ready
  // line.
  std::vector<std::string> arguments{kModel, "0"};
  arguments.insert(arguments.end(), kAddresses.begin(), kAddresses.end());
  std::string error;
  const pid_t pid =
      testing_support::SpawnProcess(Command(arguments), InheritedEnvironment(), outputPath, error);
  ASSERT_GT(pid, 0) << error;

  std::optional<std::uint16_t> port;
  // `waited` counts only the sleeps, so up to 300 polls happen before the test gives up.
  for (auto waited = std::chrono::milliseconds(0); !port && waited < kReadyLimit;
       waited += kReadyCheck) {
    port = ReadyPort(ReadFile(outputPath));
    if (!port)
      std::this_thread::sleep_for(kReadyCheck);
  }
  if (!port) {
    // The process group is stopped before failing so the program does not outlive the test, and
    // FAIL() then returns from the test.
    testing_support::StopProcessGroup(pid, std::chrono::seconds(1));
    FAIL() << "no ready line: " << ReadFile(outputPath);
  }
  for (const std::string& address : kAddresses) {
    AgentProbe probe(address, *port, "public");
    EXPECT_TRUE(probe.Answered(kAnswerWait)) << address;
  }

  // SIGTERM is the stop request, and the program must then end with exit status 0 within
  // kStopLimit.
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  const std::optional<int> status = testing_support::WaitForExit(pid, kStopLimit);
  ASSERT_TRUE(status.has_value()) << "still running after SIGTERM";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  // Its agents ended with it.
  for (const std::string& address : kAddresses) {
    // After the program exits, each address must stay silent for the whole 300 ms.
    AgentProbe probe(address, *port, "public");
    EXPECT_FALSE(probe.Answered(kSilenceWait)) << address;
  }
}

TEST(SimulatedSwitchesProgram, RefusesWhatItCannotServe) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  // A missing address gives the usage line and exit code 2. A non-numeric port, and 65536, one
  // above the largest port, give "bad port" and exit code 2. An unknown model gives exit code 1
  // with the address as prefix. StartsWith checks only the prefix, so the rest of the line may
  // vary.
  const std::vector<Case> cases = {
      {{kModel, "0"}, 2, "usage: orvex-simulated-switches MODEL PORT ADDRESS..."},
      {{kModel, "port", "127.0.0.31"}, 2, "orvex-simulated-switches: bad port port"},
      {{kModel, "65536", "127.0.0.31"}, 2, "orvex-simulated-switches: bad port 65536"},
      {{"NO-SUCH-MODEL", "0", "127.0.0.31"}, 1, "orvex-simulated-switches: 127.0.0.31: "},
  };
  const testing_support::TempDir dir;
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // Each case gets its own file, run-0.out, run-1.out and so on, so outputs do not mix.
    const std::string outputPath = dir.Path() + "/run-" + std::to_string(run++) + ".out";
    const testing_support::ProcessRun result = testing_support::RunProcess(
        Command(c.arguments), InheritedEnvironment(), outputPath, kStopLimit);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_THAT(ReadFile(outputPath), StartsWith(c.message));
  }
}

}  // namespace
}  // namespace testing_switches
