// The descriptor owner closes exactly once, wherever ownership moves.
#include "platform/base/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace platform {
namespace {

// fcntl with F_GETFD returns -1 on a closed descriptor, which is how these tests see whether a
// close happened.
bool IsOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

int OpenDevNull() {
  return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

TEST(UniqueFd, ClosesAtScopeEndAndOnReset) {
  int raw = -1;
  {
    const UniqueFd fd(OpenDevNull());
    raw = fd.get();
    ASSERT_TRUE(fd.valid());
    EXPECT_TRUE(IsOpen(raw));
  }
  // The destructor closed the descriptor at the end of the scope.
  EXPECT_FALSE(IsOpen(raw));

  UniqueFd fd(OpenDevNull());
  const int first = fd.get();
  // reset closes the descriptor it held before taking the new one.
  fd.reset(OpenDevNull());
  EXPECT_FALSE(IsOpen(first));
  EXPECT_TRUE(fd.Close());
  EXPECT_FALSE(fd.valid());
  // Close on an empty owner does nothing and reports success.
  EXPECT_TRUE(fd.Close());  // nothing left to close
}

TEST(UniqueFd, MovingHandsOverWithoutClosing) {
  UniqueFd source(OpenDevNull());
  const int raw = source.get();
  // Move construction takes the descriptor without closing it and leaves the source empty.
  UniqueFd target(std::move(source));
  EXPECT_FALSE(source.valid());  // NOLINT: a moved-from owner is empty by contract
  EXPECT_EQ(target.get(), raw);
  EXPECT_TRUE(IsOpen(raw));

  UniqueFd other(OpenDevNull());
  const int replaced = other.get();
  // Move assignment closes the target's own descriptor and then takes the source's.
  other = std::move(target);
  EXPECT_FALSE(IsOpen(replaced));
  EXPECT_TRUE(IsOpen(raw));

  // release hands the descriptor out unclosed, so the test must close it itself.
  const int released = other.release();
  EXPECT_FALSE(other.valid());
  EXPECT_TRUE(IsOpen(released));
  ::close(released);
}

}  // namespace
}  // namespace platform
