// The few POSIX file operations the hive store needs, with owned descriptors.
#pragma once

#include <string>

namespace platform::registry {

// Owns a file descriptor; closing it also releases any flock held through it.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  ~FileDescriptor();

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

enum class ReadResult { kRead, kMissing, kFailed };

// Reads a whole file into text. On kFailed, reason tells why.
[[nodiscard]] ReadResult ReadWholeFile(const std::string& path, std::string& text,
                                       std::string& reason);

// Creates directory and any missing parent, owner-only.
[[nodiscard]] bool MakeDirectories(const std::string& directory, std::string& reason);

// Opens (creating, owner-only) path and takes an exclusive flock on it; the
// lock lasts as long as the returned descriptor.
[[nodiscard]] FileDescriptor LockFile(const std::string& path, std::string& reason);

// Writes text to a temporary file beside path (owner-only), fsyncs it,
// renames it over path and fsyncs the directory. On failure the temporary
// file is removed and path is untouched.
[[nodiscard]] bool ReplaceFile(const std::string& path, const std::string& text,
                               std::string& reason);

}  // namespace platform::registry
