// The transport to real agents: SNMP v1 over UDP through net-snmp's
// single-session API. The agent is "udp:<agentIp>:<port>" (the process's
// AgentPort() unless the transport was made for another port); the
// request goes out once (no retries) and the answer is taken only from that
// address and port with this request's id. A session whose request was
// answered stays open for the next exchange with the same agent and
// community (a few are kept per process); one that timed out is closed.
//
// The library is initialised once per process on first use: no MIB files,
// no configuration files and no persistent state are read or written, and
// it logs nothing.
//
// Thread-safe: any number of threads may exchange at once; they wait for
// their answers in parallel.
#pragma once

#include <cstdint>

#include "platform/snmp/transport.h"

namespace platform::snmp {

class NetworkTransport : public Transport {
 public:
  // `agentPort` 0: the process's AgentPort() at each exchange.
  explicit NetworkTransport(std::uint16_t agentPort = 0) : agentPort_(agentPort) {}

  std::optional<Response> Exchange(const std::string& agentIp, const Request& request,
                                   std::chrono::milliseconds timeout) override;

 private:
  std::uint16_t agentPort_;
};

}  // namespace platform::snmp
