// The transport to real agents: SNMP v1 over UDP through net-snmp's
// single-session API. The agent is "udp:<agentIp>:<port>" (the process's
// AgentPort() unless the transport was made for another port); the
// request goes out once (no retries) with a random request id, and the
// answer is taken only from that address and port with this request's id
// and community: a message with another community answers no request of
// ours, and is dropped while the exchange waits on for the answer.
// An answer holding a number wider than its 32-bit field (request id, error
// status, error index, a value: IntegersFitTheirTypes) is no answer: the
// exchange ends without one at once.
// A session whose request was answered stays open for the next exchange
// with the same agent and community (a few are kept per process); one that
// timed out is closed. Whatever waits on a kept session's socket when its
// next request goes out is dropped unread: a datagram queued in advance
// never answers a later request.
//
// The library is initialised once per process on first use: no MIB files,
// no configuration files and no persistent state are read or written, and
// it logs nothing. It is never shut down, the kept sessions are never
// destroyed, and the crypto library it loads is initialised without its
// clean-up at exit: a reader thread may still exchange, or end, while the
// process ends.
//
// Thread-safe: any number of threads may exchange at once; they wait for
// their answers in parallel.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/snmp/transport.h"

namespace platform::snmp {

// Where request ids come from: a number in 1..2^31-1, or nothing when none
// can be had (the request is then not sent). Called by any exchanging
// thread at once.
using RequestIdSource = std::function<std::optional<std::int32_t>()>;

// Unpredictable ids from the kernel's random source (platform::FillRandom).
[[nodiscard]] std::optional<std::int32_t> RandomRequestId();

class NetworkTransport : public Transport {
 public:
  // `agentPort` 0: the process's AgentPort() at each exchange. `requestIds`
  // is there for tests that need to know the next id.
  explicit NetworkTransport(std::uint16_t agentPort = 0,
                            RequestIdSource requestIds = RandomRequestId)
      : agentPort_(agentPort), requestIds_(std::move(requestIds)) {}

  std::optional<Response> Exchange(const std::string& agentIp, const Request& request,
                                   std::chrono::milliseconds timeout) override;

 private:
  std::uint16_t agentPort_;
  RequestIdSource requestIds_;
};

}  // namespace platform::snmp
