#include "radius/protocol/tests/peer_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "testing/support/file_text.h"

extern char** environ;

namespace ixtora::testing {

RunningPeer StartPeer(const std::string& program, const std::vector<std::string>& args) {
  RunningPeer peer;
  char path_template[] = "/tmp/ixtora-peer-XXXXXX";
  const int out = ::mkstemp(path_template);
  if (out < 0)
    return peer;
  peer.output_path = path_template;

  std::vector<std::string> argv_storage = {program};
  argv_storage.insert(argv_storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_storage)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, out, 2);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    peer.pid = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(out);
  return peer;
}

PeerResult WaitPeer(const RunningPeer& peer, int time_limit_seconds) {
  PeerResult result;
  if (peer.pid <= 0)
    return result;
  result.started = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(time_limit_seconds);
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(peer.pid, &status, WNOHANG);
    if (done == peer.pid) {
      result.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(peer.pid, SIGKILL);
      ::waitpid(peer.pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (result.finished && WIFEXITED(status))
    result.exit_code = WEXITSTATUS(status);
  result.output = testing_support::ReadFile(peer.output_path);
  std::filesystem::remove(peer.output_path);
  return result;
}

PeerResult RunPeer(const std::string& program, const std::vector<std::string>& args,
                   int time_limit_seconds) {
  return WaitPeer(StartPeer(program, args), time_limit_seconds);
}

}  // namespace ixtora::testing
