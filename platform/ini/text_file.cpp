/*
 * Maps caller file names to native paths and wraps the platform's whole-file read and atomic
 * replacement for the profile functions. ReadTextFile tells a missing file (ENOENT) apart from
 * other read failures, so callers can treat a missing file as an empty document. ReplaceTextFile
 * resolves a symbolic link first, so the new text replaces the link's target rather than the link
 * itself.
 */
#include "platform/ini/text_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/base/files.h"

namespace platform::ini {
namespace {

std::string ResolveLink(const std::string& path) {
  struct stat info {};
  // Only a symbolic link is resolved; any other path, or one that lstat cannot examine, is
  // returned unchanged.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return path;
  }
  std::array<char, PATH_MAX> target{};
  // realpath follows the whole chain of links; if it fails, the link's own path is used.
  return ::realpath(path.c_str(), target.data()) != nullptr ? std::string(target.data()) : path;
}

}  // namespace

std::string NativePath(const char* fileName) {
  std::string path = fileName == nullptr ? std::string() : std::string(fileName);
  // Every backslash is replaced, with no other change to the path.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

ReadStatus ReadTextFile(const std::string& path, std::string& text) {
  Result<std::string> read = ReadWholeFile(path);
  if (!read) {
    // Only ENOENT counts as missing; every other error, such as a permission error, is a failure.
    return read.error().system_error == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
  }
  text = std::move(*read);
  return ReadStatus::kRead;
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
  // A profile reached through a link is changed where it lives.
  return ReplaceFileAtomically(ResolveLink(path), text, FileAccess::kKeepExisting).ok();
}

}  // namespace platform::ini
