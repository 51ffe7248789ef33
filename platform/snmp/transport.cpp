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

std::mutex g_transportMutex;
std::shared_ptr<Transport> g_installed;

// 0 while SetAgentPort has not chosen a port.
std::atomic<std::uint16_t> g_chosenPort{0};

std::shared_ptr<Transport> Network() {
  static const auto network = std::make_shared<NetworkTransport>();
  return network;
}

}  // namespace

std::shared_ptr<Transport> CurrentTransport() {
  {
    std::lock_guard lock(g_transportMutex);
    if (g_installed)
      return g_installed;
  }
  return Network();
}

std::shared_ptr<Transport> UseTransport(std::shared_ptr<Transport> transport) {
  std::lock_guard lock(g_transportMutex);
  std::swap(g_installed, transport);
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
