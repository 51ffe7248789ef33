/*
 * Tests NotifyServiceManager against a local datagram socket named by NOTIFY_SOCKET. It also
 * checks that the call succeeds when no such socket is set, and that an invocation id alone does
 * not make StartedByServiceManager true.
 */
#include "platform/service/service_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "testing/support/temp_dir.h"

namespace platform::service {
namespace {

// A datagram socket standing in for systemd's notification socket.
class NotifySocket {
 public:
  // Binds a path socket and publishes its path in NOTIFY_SOCKET. The destructor removes the
  // variable again, so later tests see none.
  explicit NotifySocket(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-filled and the copy stops one byte short, so sun_path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::setenv("NOTIFY_SOCKET", path.c_str(), 1);
  }
  ~NotifySocket() {
    ::unsetenv("NOTIFY_SOCKET");
    ::close(fd_);
  }
  bool bound() const { return bound_; }
  // The read does not block, and an empty string means no datagram was waiting. The message must
  // therefore already be queued when this is called.
  std::string Receive() {
    char buffer[64] = {};
    const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

 private:
  int fd_ = -1;
  bool bound_ = false;
};

TEST(ServiceManager, StatesReachTheNotificationSocket) {
  testing_support::TempDir dir;
  NotifySocket socket(dir.Path() + "/notify");
  ASSERT_TRUE(socket.bound());
  // Each state arrives as its own datagram and is read back in the order it was sent.
  EXPECT_TRUE(NotifyServiceManager(ServiceState::kRunning));
  EXPECT_EQ(socket.Receive(), "READY=1");
  EXPECT_TRUE(NotifyServiceManager(ServiceState::kStopping));
  EXPECT_EQ(socket.Receive(), "STOPPING=1");
}

TEST(ServiceManager, WithoutANotificationSocketNothingIsSent) {
  ::unsetenv("NOTIFY_SOCKET");
  EXPECT_TRUE(NotifyServiceManager(ServiceState::kRunning));
}

// The id is set here, yet the result is false because the parent of a test process is not process
// 1.
TEST(ServiceManager, ATestProcessWasNotStartedBySystemd) {
  ::setenv("INVOCATION_ID", "0123456789abcdef", 1);
  // Our parent is the test runner, not systemd.
  EXPECT_FALSE(StartedByServiceManager());
  ::unsetenv("INVOCATION_ID");
  // Once the variable is removed, the first condition fails as well.
  EXPECT_FALSE(StartedByServiceManager());
}

}  // namespace
}  // namespace platform::service
