/*
 * Spawns a test peer with its output sent to a file of its own, waits up to a time limit, then
 * returns its exit code and the file's text. StartPeer and WaitPeer split one run so a test can
 * act while the peer is running, and RunPeer chains the two. Each output file sits in one
 * temporary directory shared by the test process and is deleted once WaitPeer has read it.
 */
#include "radius/protocol/tests/peer_process.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"

namespace ixtora::tests {
namespace {

// Passed to StopProcessGroup when a peer outlives its time limit.
constexpr auto kStopGrace = std::chrono::milliseconds(200);

// A file of its own for the peer's output: one directory per test process,
// one name per peer.
std::string NewOutputPath() {
  static const TempDir directory;
  // Atomic so that peers started from different threads still get distinct file names.
  static std::atomic<int> counter{0};
  const std::string path = directory.Path() + "/peer-" + std::to_string(counter++) + ".out";
  // Creating the file empty now lets WaitPeer read it even when no process was spawned.
  std::ofstream(path).close();
  return path;
}

}  // namespace

void AskPeerToStop(const RunningPeer& peer) {
  if (peer.pid > 0)
    testing_support::AskProcessToStop(peer.pid);
}

void KillPeer(const RunningPeer& peer) {
  if (peer.pid > 0)
    testing_support::KillProcess(peer.pid);
}

RunningPeer StartPeer(const std::string& program, const std::vector<std::string>& args) {
  RunningPeer peer;
  peer.output_path = NewOutputPath();

  std::vector<std::string> argv = {testing_support::FindInPath(program)};
  // If the program is not found in PATH, pid stays -1, so WaitPeer reports started as false but
  // still reads and removes the output file.
  if (argv.front().empty())
    return peer;
  argv.insert(argv.end(), args.begin(), args.end());
  std::string error;
  peer.pid = testing_support::SpawnProcess(argv, testing_support::InheritedEnvironment(),
                                           peer.output_path, error);
  return peer;
}

PeerResult WaitPeer(const RunningPeer& peer, int time_limit_seconds) {
  PeerResult result;
  if (peer.pid > 0) {
    result.started = true;
    const auto status =
        testing_support::WaitForExit(peer.pid, std::chrono::seconds(time_limit_seconds));
    if (status) {
      result.finished = true;
      result.exit_code = testing_support::ExitCodeOf(*status);
    } else {
      // After a time-out, finished stays false and exit_code stays -1.
      testing_support::StopProcessGroup(peer.pid, kStopGrace);
    }
  }
  if (!peer.output_path.empty()) {
    result.output = testing_support::ReadFile(peer.output_path);
    std::filesystem::remove(peer.output_path);
  }
  return result;
}

PeerResult RunPeer(const std::string& program, const std::vector<std::string>& args,
                   int time_limit_seconds) {
  return WaitPeer(StartPeer(program, args), time_limit_seconds);
}

}  // namespace ixtora::tests
