#include "platform/registry/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform::registry {
namespace {

constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kOwnerOnlyDirectory = 0700;

std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = other.release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

int FileDescriptor::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

ReadResult ReadWholeFile(const std::string& path, std::string& text, std::string& reason) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT) {
      return ReadResult::kMissing;
    }
    reason = Describe("cannot open", path);
    return ReadResult::kFailed;
  }
  text.clear();
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      reason = Describe("cannot read", path);
      return ReadResult::kFailed;
    }
    if (got == 0) {
      return ReadResult::kRead;
    }
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

bool MakeDirectories(const std::string& directory, std::string& reason) {
  for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string prefix = directory.substr(0, end);
    if (::mkdir(prefix.c_str(), kOwnerOnlyDirectory) != 0 && errno != EEXIST) {
      reason = Describe("cannot create directory", prefix);
      return false;
    }
    if (end == std::string::npos) {
      return true;
    }
  }
}

FileDescriptor LockFile(const std::string& path, std::string& reason) {
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnlyFile));
  if (!file.valid()) {
    reason = Describe("cannot open lock file", path);
    return file;
  }
  while (::flock(file.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      reason = Describe("cannot lock", path);
      return FileDescriptor();
    }
  }
  return file;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string& reason) {
  const std::string directory = ParentOf(path);
  std::string temporary = directory + "/." + path.substr(directory.size() + 1) + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) {
    reason = Describe("cannot create a temporary file in", directory);
    return false;
  }
  // mkostemp already creates the file owner-only.
  if (!WriteAll(file.get(), text) || ::fsync(file.get()) != 0) {
    reason = Describe("cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(file.release()) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = Describe("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here leaves a correct file.
  FileDescriptor parent(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.valid()) {
    ::fsync(parent.get());
  }
  return true;
}

}  // namespace platform::registry
