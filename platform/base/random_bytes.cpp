/*
 * Fills a buffer from the kernel's getrandom, retrying partial reads and interruptions for at most
 * sixteen calls. Returns whether every byte was filled.
 */
#include "platform/base/random_bytes.h"

#include <sys/random.h>

#include <cerrno>

namespace platform {

bool FillRandom(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  // Bounded: getrandom returns short only when interrupted.
  for (int attempt = 0; filled < out.size() && attempt < 16; ++attempt) {
    const ssize_t n = getrandom(out.data() + filled, out.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    filled += static_cast<std::size_t>(n);
  }
  return filled == out.size();
}

}  // namespace platform
