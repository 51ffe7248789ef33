// A loopback port that nobody listens on right now, for a test server to
// take. Another process may take it first: callers retry on a failed bind.
#pragma once

#include <sys/socket.h>

#include <cstdint>

namespace testing_support {

// socket_type: SOCK_STREAM (TCP) or SOCK_DGRAM (UDP). 0 when none was found.
[[nodiscard]] std::uint16_t FreeLoopbackPort(int socket_type = SOCK_STREAM);

}  // namespace testing_support
