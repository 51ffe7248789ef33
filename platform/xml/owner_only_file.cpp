#include "platform/xml/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace platform::xml::detail {
namespace {

// Owner read and write only: the documents saved hold SNMP communities.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

LONG ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_CANTWRITE;
  }
}

// "<dir>/.<name>.XXXXXX": hidden, beside the target so that rename stays
// within one file system.
std::string TemporaryPattern(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return directory + "." + name + ".XXXXXX";
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

LONG ReplaceFileOwnerOnly(const std::string& path, std::string_view content) {
  if (path.empty() || path.back() == '/')
    return ERROR_PATH_NOT_FOUND;
  const std::string pattern = TemporaryPattern(path);
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');

  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    return ErrorFromErrno(errno);
  // mkstemp already creates 0600; say so explicitly rather than rely on it.
  bool ok = ::fchmod(fd, kOwnerOnly) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.data(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.data());
    return ErrorFromErrno(error);
  }
  return ERROR_SUCCESS;
}

}  // namespace platform::xml::detail
