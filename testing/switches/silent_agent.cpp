/*
 * Binds a UDP socket on the given address and port and, only when that works, starts a receiver
 * thread that reads datagrams, counts them and never sends anything. The count is atomic, so the
 * test thread can poll it through WaitForReceived. The destructor sets the stop flag, joins the
 * thread and only then closes the socket.
 */
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "testing/switches/simulated_switch.h"
#include "testing/switches/udp_endpoint.h"

namespace testing_switches {
namespace {

// How long the receiver waits for a datagram before it looks at the stop flag
// again: the bound on joining it.
constexpr int kStopCheckMs = 50;
// Poll interval of WaitForReceived.
constexpr auto kCountCheck = std::chrono::milliseconds(5);
constexpr std::size_t kMaxDatagram = 65535;

}  // namespace

SilentAgent::SilentAgent(std::string address, std::uint16_t port) {
  if (const auto endpoint = Ipv4Endpoint(address, port))
    socket_ = BoundUdpSocket(*endpoint);
  // An unbound socket starts no thread; ok() is false and the destructor has nothing to join.
  if (socket_ >= 0)
    receiver_ = std::thread([this] { Receive(); });
}

SilentAgent::~SilentAgent() {
  stopping_ = true;
  if (receiver_.joinable())
    receiver_.join();
  // Closed after the join, so the receiver never polls or reads a closed descriptor.
  if (socket_ >= 0)
    ::close(socket_);
}

bool SilentAgent::WaitForReceived(int count, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (received_.load() < count) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(kCountCheck);
  }
  return true;
}

void SilentAgent::Receive() {
  std::array<char, kMaxDatagram> datagram{};
  while (!stopping_) {
    pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
    // A timeout or poll error goes back to the loop head to look at the stop flag again.
    if (::poll(&ready, 1, kStopCheckMs) <= 0)
      continue;
    // A zero-length datagram also counts, since recv returns 0 for it; a failed read does not.
    if (::recv(socket_, datagram.data(), datagram.size(), 0) >= 0)
      ++received_;
  }
}

}  // namespace testing_switches
