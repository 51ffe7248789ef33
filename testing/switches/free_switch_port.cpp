#include <sys/socket.h>

#include <memory>

#include "testing/switches/simulated_switch.h"
#include "testing/switches/udp_endpoint.h"

namespace testing_switches {
namespace {

// A port the kernel hands out on the first address may be taken on another;
// then a fresh one is tried.
constexpr int kAttempts = 20;
constexpr auto kDefaultAddress = "127.0.0.1";

// The port the kernel gives a socket bound to address:0, kept bound by `held`.
std::uint16_t KernelChosenPort(const sockaddr_in& anyPort, std::unique_ptr<SocketHandle>& held) {
  held = std::make_unique<SocketHandle>(BoundUdpSocket(anyPort));
  sockaddr_in bound{};
  socklen_t length = sizeof(bound);
  if (held->get() < 0 ||
      ::getsockname(held->get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    return 0;
  }
  return ntohs(bound.sin_port);
}

}  // namespace

std::uint16_t FreeSwitchPort(const std::vector<std::string>& addresses) {
  const std::vector<std::string> wanted =
      addresses.empty() ? std::vector<std::string>{kDefaultAddress} : addresses;
  for (const std::string& address : wanted) {
    if (!Ipv4Endpoint(address, 0))
      return 0;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Every socket stays bound until all addresses were tried, so one port is
    // checked on all of them at the same moment.
    std::vector<std::unique_ptr<SocketHandle>> held(1);
    const std::uint16_t port = KernelChosenPort(*Ipv4Endpoint(wanted.front(), 0), held.front());
    if (port == 0)
      return 0;
    bool freeEverywhere = true;
    for (std::size_t i = 1; i < wanted.size() && freeEverywhere; ++i) {
      held.push_back(
          std::make_unique<SocketHandle>(BoundUdpSocket(*Ipv4Endpoint(wanted[i], port))));
      freeEverywhere = held.back()->get() >= 0;
    }
    if (freeEverywhere)
      return port;
  }
  return 0;
}

}  // namespace testing_switches
