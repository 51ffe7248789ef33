// The process's transport and agent port: settings every session reads.
#include "platform/snmp/transport.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/snmp/network_transport.h"
#include "platform/snmp/text_fields.h"

namespace platform::snmp {
namespace {

// RFC 1157, section 4: agents listen on UDP port 161.
constexpr std::uint16_t kStandardAgentPort = 161;
constexpr std::uint32_t kMaxPort = 65535;
constexpr const char* kAgentPortVariable = "ORVEX_SNMP_PORT";

// The transports of the process. Never destroyed: a reader thread left to
// end on its own may still ask for its transport while the process ends.
struct Transports {
  std::mutex mutex;
  std::shared_ptr<Transport> installed;  // guarded by `mutex`
  const std::shared_ptr<Transport> network = std::make_shared<NetworkTransport>();
};

Transports& TransportsOfProcess() {
  static auto* const transports = new Transports;
  return *transports;
}

// 0 while SetAgentPort has not chosen a port.
std::atomic<std::uint16_t> g_chosenPort{0};

}  // namespace

std::shared_ptr<Transport> CurrentTransport() {
  Transports& transports = TransportsOfProcess();
  {
    std::lock_guard lock(transports.mutex);
    if (transports.installed)
      return transports.installed;
  }
  return transports.network;
}

std::shared_ptr<Transport> UseTransport(std::shared_ptr<Transport> transport) {
  Transports& transports = TransportsOfProcess();
  std::lock_guard lock(transports.mutex);
  std::swap(transports.installed, transport);
  return transport;
}

std::uint16_t AgentPort() {
  if (const std::uint16_t chosen = g_chosenPort.load())
    return chosen;
  if (const char* text = std::getenv(kAgentPortVariable)) {
    const auto port = ParseUint32(text);
    if (port && *port > 0 && *port <= kMaxPort)
      return static_cast<std::uint16_t>(*port);
  }
  return kStandardAgentPort;
}

void SetAgentPort(std::uint16_t port) {
  g_chosenPort.store(port);
}

}  // namespace platform::snmp
