/*
 * Move assignment, destruction, reset and Close all pass through release and reset, so a
 * descriptor is closed only where its ownership ends.
 */
#include "platform/base/unique_fd.h"

#include <unistd.h>

namespace platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other)
    reset(other.release());
  return *this;
}

UniqueFd::~UniqueFd() {
  reset();
}

int UniqueFd::release() noexcept {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::reset(int fd) noexcept {
  // Skipping the close when fd equals the one held keeps reset(get()) from closing the descriptor
  // it goes on owning.
  if (fd_ >= 0 && fd_ != fd)
    ::close(fd_);  // Linux frees the descriptor even when close fails
  fd_ = fd;
}

bool UniqueFd::Close() noexcept {
  if (fd_ < 0)
    return true;
  return ::close(release()) == 0;
}

}  // namespace platform
