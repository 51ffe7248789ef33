#include "testing/support/loopback_port.h"

#include <netinet/in.h>
#include <unistd.h>

namespace testing_support {

std::uint16_t FreeLoopbackPort(int socket_type) {
  const int fd = ::socket(AF_INET, socket_type, 0);
  if (fd < 0)
    return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  std::uint16_t port = 0;
  // Bound once by us and released: the kernel hands out a port in use by no
  // one.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace testing_support
