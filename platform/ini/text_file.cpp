#include "platform/ini/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform::ini {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
constexpr int kTemporaryNameAttempts = 100;

// Closes a descriptor when the scope ends.
class ScopedDescriptor {
 public:
  explicit ScopedDescriptor(int fd) : fd_(fd) {}
  ScopedDescriptor(const ScopedDescriptor&) = delete;
  ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
  ~ScopedDescriptor() { ::close(fd_); }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno != EINTR) {
      return false;
    }
    done += written > 0 ? static_cast<std::size_t>(written) : 0;
  }
  return true;
}

std::string ResolveLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return path;
  }
  std::array<char, PATH_MAX> target{};
  return ::realpath(path.c_str(), target.data()) != nullptr ? std::string(target.data()) : path;
}

// Opens a new file beside target with a name no one else uses.
int CreateTemporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    name = directory + "." + base + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter++) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

}  // namespace

std::string NativePath(const char* fileName) {
  std::string path = fileName == nullptr ? std::string() : std::string(fileName);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

ReadStatus ReadTextFile(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
  }
  const ScopedDescriptor closer(fd);
  text.clear();
  std::array<char, 16 * 1024> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return ReadStatus::kFailed;
    }
    if (got == 0) {
      return ReadStatus::kRead;
    }
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
  const std::string target = ResolveLink(path);
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) {
    return false;
  }
  bool written = true;
  {
    const ScopedDescriptor closer(fd);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
      written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    }
    written = written && WriteAll(fd, text) && ::fsync(fd) == 0;
  }
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::ini
