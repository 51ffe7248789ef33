// IPv4 UDP endpoints of the simulated switches and the sockets bound to them.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>

namespace testing_switches {

// address:port when `address` is dotted IPv4 (four decimal parts), else nothing.
[[nodiscard]] std::optional<sockaddr_in> Ipv4Endpoint(const std::string& address,
                                                      std::uint16_t port);

// A UDP socket (close-on-exec) bound to `endpoint`; -1 when it cannot be
// bound. The caller owns and closes it.
[[nodiscard]] int BoundUdpSocket(const sockaddr_in& endpoint);

// Owns a socket descriptor and closes it.
class SocketHandle {
 public:
  explicit SocketHandle(int fd) : fd_(fd) {}
  ~SocketHandle();
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace testing_switches
