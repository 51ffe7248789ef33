/*
 * Finds the running program's file through /proc/self/exe, and from it, or from ORVEX_RADIUS_DIR,
 * the data directory.
 */
#include "radius/service/program_location.h"

#include <cstdlib>
#include <filesystem>

namespace halvex {

std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string ProgramDirectory() {
  const char* configured = std::getenv(kDataDirectoryVariable);
  std::string directory = (configured != nullptr && *configured != '\0')
                              ? std::string(configured)
                              : std::filesystem::path(ProgramPath()).parent_path().string();
  // Trailing '/' characters are trimmed, but a lone "/" stays: "/data//" becomes "/data".
  while (directory.size() > 1 && directory.back() == '/')
    directory.pop_back();
  return directory;
}

}  // namespace halvex
