// Making the files the server reads: the file database and the settings file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "radius/protocol/file_operation.h"
#include "radius/service/directory/database_directory.h"

namespace halvex {
namespace {

using platform::db::Error;

constexpr mode_t kOwnerOnly = 0600;

Error SystemError(const std::string& what) {
  return Error{what + ": " + std::strerror(errno)};
}

void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(path + suffix, ignored);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

platform::db::Result<void> CreateFileDatabase(const std::string& path,
                                              std::string_view schema_sql) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (fd < 0)
    return SystemError("cannot create " + path);
  ::close(fd);
  platform::db::Result<void> made = [&]() -> platform::db::Result<void> {
    auto opened = platform::db::OpenSqlite({.path = path});
    if (!opened)
      return opened.error();
    return (*opened)->ExecuteScript(schema_sql);
  }();
  if (!made)
    RemoveDatabaseFiles(path);
  return made;
}

platform::db::Result<void> WriteInfoFile(const std::string& directory,
                                         const ixtora::ConnectionSettings& settings) {
  std::optional<std::vector<std::uint8_t>> stored = ixtora::EncodeInfoFile(settings);
  if (!stored)
    return Error{"the settings do not fit the settings file (a ',' or ';', or too long)"};
  const std::string target = directory + "/" + std::string(kInfoFileName);
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // owner-only
  if (fd < 0)
    return SystemError("cannot create a file in " + directory);
  const bool written = WriteAll(fd, *stored) && ::fsync(fd) == 0;
  std::fill(stored->begin(), stored->end(), 0);
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    Error error = SystemError("cannot write " + target);
    ::unlink(temporary.c_str());
    return error;
  }
  return {};
}

}  // namespace halvex
