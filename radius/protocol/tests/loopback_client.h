// A UDP client on a loopback address for talking to a listening server, with
// bounded waits. Through the platform's sockets, as the server's own.
#pragma once

#include <optional>
#include <vector>

#include "platform/net/winsock.h"

namespace ixtora::tests {

class LoopbackClient {
 public:
  // Binds to address and port (0: an ephemeral one).
  explicit LoopbackClient(const char* address = "127.0.0.1", std::uint16_t port = 0) {
    socket_ = platform::net::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = platform::net::ParseIpv4Address(address).value_or(INADDR_NONE);
    ok_ = socket_ != INVALID_SOCKET &&
          platform::net::bind(socket_, reinterpret_cast<SOCKADDR*>(&local), sizeof(local)) == 0;
  }
  ~LoopbackClient() {
    if (socket_ != INVALID_SOCKET)
      closesocket(socket_);
  }
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  bool ok() const { return ok_; }

  bool SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return platform::net::sendto(socket_, reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), 0,
                                 reinterpret_cast<const SOCKADDR*>(&to),
                                 sizeof(to)) == static_cast<int>(bytes.size());
  }

  // The next datagram within timeout_ms, or nullopt.
  std::optional<std::vector<std::uint8_t>> Receive(int timeout_ms = 2000) const {
    WSAPOLLFD entry{socket_, POLLIN, 0};
    if (WSAPoll(&entry, 1, timeout_ms) != 1)
      return std::nullopt;
    std::vector<std::uint8_t> buffer(4096);
    const int n = platform::net::recvfrom(socket_, reinterpret_cast<char*>(buffer.data()),
                                          static_cast<int>(buffer.size()), 0, nullptr, nullptr);
    if (n < 0)
      return std::nullopt;
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
  }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  bool ok_ = false;
};

}  // namespace ixtora::tests
