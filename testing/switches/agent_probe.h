// Asks an SNMP v1 agent whether it answers: one GETNEXT of 1.3.6.1, encoded
// here so that the switch fixtures need no SNMP library of their own.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_switches {

// One socket for the whole wait, so that a late answer to an earlier request
// still arrives. Not thread-safe.
class AgentProbe {
 public:
  AgentProbe(const sockaddr_in& agent, std::string community);
  ~AgentProbe();
  AgentProbe(const AgentProbe&) = delete;
  AgentProbe& operator=(const AgentProbe&) = delete;

  // True when the agent answered (any error status) one of our requests
  // within `wait`. A request goes out every 100 ms, each with a new id; an
  // answer to any of them counts.
  [[nodiscard]] bool Answered(std::chrono::milliseconds wait);

 private:
  std::string community_;
  int socket_ = -1;
  std::vector<std::uint32_t> sent_;
  std::chrono::steady_clock::time_point nextSend_;
};

}  // namespace testing_switches
