/*
 * Guards the settings directory and the lock files beside the hives. CheckPrivateDirectory reads
 * the directory's type, mode and owner and refuses one that others could write into. LockFile
 * opens a lock file without following links and blocks until it holds an exclusive flock, which
 * lasts as long as the returned descriptor.
 */
#include "platform/registry/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::registry {
namespace {

constexpr mode_t kOwnerOnlyFile = 0600;
constexpr uid_t kRoot = 0;

// Masking with 07777 keeps the permission and special bits: a directory mode 040775 becomes
// "0775". Eight bytes hold four digits and the terminator.
std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof(text), "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

Result<void> CheckPrivateDirectory(const std::string& directory) {
  struct stat info {};
  // stat follows symbolic links, so a linked directory is judged by its target.
  if (::stat(directory.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      return {};
    }
    return SystemError("cannot check the settings directory " + directory, errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    return Error{"the settings directory " + directory + " is not a directory", ENOTDIR};
  }
  // Anyone who may create or rename files in the directory could plant a
  // hive or a link where the lock file goes.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return Error{"refused the settings directory " + directory +
                     ": users other than its owner may write in it (mode " +
                     OctalMode(info.st_mode) + ")",
                 EACCES};
  }
  // Root may own the directory, since root can change any file anyway.
  if (info.st_uid != ::geteuid() && info.st_uid != kRoot) {
    return Error{"refused the settings directory " + directory +
                     ": it belongs to another user (uid " + std::to_string(info.st_uid) + ")",
                 EACCES};
  }
  return {};
}

Result<UniqueFd> LockFile(const std::string& path) {
  // O_NOFOLLOW makes open fail with ELOOP on a link. The 0600 mode applies only when the file is
  // created.
  UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnlyFile));
  if (!file.valid()) {
    if (errno == ELOOP) {
      return Error{"refused the lock file " + path + ": it is a symbolic link", ELOOP};
    }
    return SystemError("cannot open lock file " + path, errno);
  }
  // Blocks until no other descriptor holds the lock, and retries when a signal interrupts the
  // wait.
  while (::flock(file.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      return SystemError("cannot lock " + path, errno);
    }
  }
  return file;
}

}  // namespace platform::registry
