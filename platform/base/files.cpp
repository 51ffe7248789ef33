#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <optional>

#include "platform/base/hex.h"
#include "platform/base/random_bytes.h"
#include "platform/base/unique_fd.h"

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOwnerOnlyDirectory = 0700;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
constexpr int kTemporaryNameAttempts = 100;

Error Failed(const std::string& what, const std::string& path) {
  return SystemError(what + " " + path, errno);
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

// "<directory>/.<name>.<8 hex digits>": hidden, and beside the target so
// that the rename stays within one file system.
std::string TemporaryName(const std::string& directory, const std::string& name) {
  static std::atomic<std::uint32_t> counter{0};
  std::array<std::uint8_t, 4> random{};
  if (!FillRandom(random)) {
    // Unique within the process all the same; O_EXCL settles the rest.
    const std::uint32_t fallback = (static_cast<std::uint32_t>(::getpid()) << 12) + counter++;
    for (std::size_t i = 0; i < random.size(); ++i)
      random[i] = static_cast<std::uint8_t>(fallback >> (8 * i));
  }
  return directory + "/." + name + "." + HexEncode(random, HexCase::kLower);
}

// Opens a new file of a name no one else uses, with the creation mode.
UniqueFd CreateTemporary(const std::string& directory, const std::string& name, mode_t mode,
                         std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = TemporaryName(directory, name);
    UniqueFd fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd.valid() || errno != EEXIST)
      return fd;
  }
  return UniqueFd();
}

// The permission bits the replacement gets; nothing to change for a new file
// kept at its creation mode.
std::optional<mode_t> ModeFor(const std::string& path, FileAccess access) {
  if (access == FileAccess::kOwnerOnly)
    return kOwnerOnly;  // stated explicitly: the umask could narrow even 0600
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0)
    return existing.st_mode & 07777;
  return std::nullopt;
}

}  // namespace

Result<std::string> ReadWholeFile(const std::string& path) {
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid())
    return Failed("cannot open", path);
  std::string text;
  std::array<char, 64 * 1024> buffer{};
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return Failed("cannot read", path);
    }
    if (got == 0)
      return text;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

Result<void> CreateNewFile(const std::string& path) {
  UniqueFd file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly));
  if (!file.valid())
    return Failed("cannot create", path);
  if (!file.Close())
    return Failed("cannot create", path);
  return {};
}

Result<void> MakeDirectories(const std::string& directory) {
  for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string prefix = directory.substr(0, end);
    if (::mkdir(prefix.c_str(), kOwnerOnlyDirectory) != 0 && errno != EEXIST)
      return SystemError("cannot create directory " + prefix, errno);
    if (end == std::string::npos)
      return {};
  }
}

Result<void> ReplaceFileAtomically(const std::string& path, std::string_view content,
                                   FileAccess access) {
  const std::size_t slash = path.rfind('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

  const std::optional<mode_t> mode = ModeFor(path, access);
  std::string temporary;
  UniqueFd file = CreateTemporary(
      directory, name, access == FileAccess::kOwnerOnly ? kOwnerOnly : kNewFileMode, temporary);
  if (!file.valid())
    return Failed("cannot create a temporary file in", directory);

  const bool written = (!mode || ::fchmod(file.get(), *mode) == 0) &&
                       WriteAll(file.get(), content) && ::fsync(file.get()) == 0;
  if (!written) {
    const Error error = Failed("cannot write", temporary);
    ::unlink(temporary.c_str());
    return error;
  }
  if (!file.Close() || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const Error error = Failed("cannot replace", path);
    ::unlink(temporary.c_str());
    return error;
  }
  // Makes the rename itself durable. A failure here still leaves a correct
  // file in place, so it is not reported.
  UniqueFd parent(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.valid())
    (void)::fsync(parent.get());
  return {};
}

}  // namespace platform
