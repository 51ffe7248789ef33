/*
 * Turns a dotted IPv4 address and a port into a sockaddr_in, binds a close-on-exec UDP socket to
 * it, and closes descriptors held by SocketHandle.
 */
#include "testing/switches/udp_endpoint.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_switches {

std::optional<sockaddr_in> Ipv4Endpoint(const std::string& address, std::uint16_t port) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(port);
  // inet_pton takes only the four-part dotted form, never a host name.
  if (::inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1)
    return std::nullopt;
  return endpoint;
}

int BoundUdpSocket(const sockaddr_in& endpoint) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  // On a failed bind the new descriptor is closed, so both failure paths return -1 without leaking
  // a descriptor.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&endpoint), sizeof(endpoint)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

SocketHandle::~SocketHandle() {
  // A negative descriptor, such as -1 from a failed bind, is never closed.
  if (fd_ >= 0)
    ::close(fd_);
}

}  // namespace testing_switches
