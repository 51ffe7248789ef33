// Runs a test peer program (radclient, eapol_test) with an argument vector,
// never through a shell, and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace ixtora::testing {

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

// A private temporary directory, removed with its files at scope end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file in the directory and returns its path.
  std::string Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

}  // namespace ixtora::testing
