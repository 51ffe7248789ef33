// Runs a test peer program (radclient, eapol_test) with an argument vector,
// never through a shell, and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

#include "testing/support/temp_dir.h"

namespace ixtora::tests {

struct PeerResult {
  bool started = false;
  bool finished = false;  // false: killed after the time limit
  int exit_code = -1;
  std::string output;  // standard output and error together
};

// Runs program (looked up in PATH) with args, killing it after
// time_limit_seconds.
PeerResult RunPeer(const std::string& program, const std::vector<std::string>& args,
                   int time_limit_seconds = 30);

// Starts a peer without waiting; Wait collects it.
struct RunningPeer {
  int pid = -1;
  std::string output_path;
};
RunningPeer StartPeer(const std::string& program, const std::vector<std::string>& args);
PeerResult WaitPeer(const RunningPeer& peer, int time_limit_seconds = 30);
// SIGTERM, as a service manager stops a service; KillPeer: SIGKILL. Neither
// waits (WaitPeer collects the peer).
void AskPeerToStop(const RunningPeer& peer);
void KillPeer(const RunningPeer& peer);

using TempDir = testing_support::TempDir;

}  // namespace ixtora::tests
