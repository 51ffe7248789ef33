#include "radius/protocol/tests/peer_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"

namespace ixtora::tests {
namespace {

constexpr auto kStopGrace = std::chrono::milliseconds(200);

}  // namespace

RunningPeer StartPeer(const std::string& program, const std::vector<std::string>& args) {
  RunningPeer peer;
  char path_template[] = "/tmp/ixtora-peer-XXXXXX";
  const int out = ::mkstemp(path_template);
  if (out < 0)
    return peer;
  ::close(out);
  peer.output_path = path_template;

  std::vector<std::string> argv = {testing_support::FindInPath(program)};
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
      if (WIFEXITED(*status))
        result.exit_code = WEXITSTATUS(*status);
    } else {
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
