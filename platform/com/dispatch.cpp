/*
 * Matches dispatch member names case-insensitively: lengths must be equal, then each byte is
 * lowered with std::tolower, cast to unsigned char first because negative values are undefined
 * there.
 */
#include "platform/com/dispatch.h"

#include <cctype>

namespace platform::com {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace platform::com
