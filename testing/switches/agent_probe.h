// Asks an SNMP v1 agent whether it answers: one GETNEXT of 1.3.6.1 through
// the snmp layer's network transport, to the probe's own address and port.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/snmp/network_transport.h"

namespace testing_switches {

class AgentProbe {
 public:
  AgentProbe(std::string address, std::uint16_t port, std::string community);

  // True when the agent answered (any error status) within `wait`. Each call
  // waits a little longer than the one before (up to a second), so that an
  // agent slow to start (its back-end starts with the first request) is
  // still heard.
  [[nodiscard]] bool Answered(std::chrono::milliseconds wait);

 private:
  std::string address_;
  std::string community_;
  platform::snmp::NetworkTransport transport_;
  std::chrono::milliseconds extra_{0};
};

}  // namespace testing_switches
