#include "platform/base/result.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

std::string SystemErrorText(int system_error) {
  // The generic category gives strerror's text without its shared buffer.
  return std::generic_category().message(system_error);
}

Error SystemError(std::string what, int system_error) {
  what += ": ";
  what += SystemErrorText(system_error);
  return Error{std::move(what), system_error};
}

void ResultMisused(const char* what) {
  std::fprintf(stderr, "platform::Result misused: %s\n", what);
  std::abort();
}

}  // namespace platform
