#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <random>

#include "testing/switches/simulated_switch.h"
#include "testing/switches/udp_endpoint.h"

namespace testing_switches {
namespace {

// Ports are drawn below the kernel's range for ports it hands out on its own
// (32768 and up by default): a client socket of another test can then never
// take the chosen port between this check and the agent's start.
constexpr std::uint16_t kFirstPort = 20000;
constexpr std::uint16_t kLastPort = 32000;
constexpr int kAttempts = 64;
constexpr auto kDefaultAddress = "127.0.0.1";

std::uint16_t RandomPort() {
  static std::mutex mutex;
  static std::minstd_rand generator(
      static_cast<unsigned>(std::random_device{}() ^ static_cast<unsigned>(::getpid())));
  std::uniform_int_distribution<int> pick(kFirstPort, kLastPort);
  const std::lock_guard lock(mutex);
  return static_cast<std::uint16_t>(pick(generator));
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
    const std::uint16_t port = RandomPort();
    std::vector<std::unique_ptr<SocketHandle>> held;
    bool freeEverywhere = true;
    for (std::size_t i = 0; i < wanted.size() && freeEverywhere; ++i) {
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
