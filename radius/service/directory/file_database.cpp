// Making the files the server reads: the file database and the settings file.
#include <filesystem>

#include "platform/base/files.h"
#include "radius/protocol/file_operation.h"
#include "radius/service/directory/database_directory.h"

namespace halvex {
namespace {

using platform::Error;

// Removes the database and the files SQLite may keep beside it (write-ahead log, shared memory,
// rollback journal). Errors such as a missing file are ignored.
void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(path + suffix, ignored);
}

}  // namespace

platform::Result<void> CreateFileDatabase(const std::string& path, std::string_view schema_sql) {
  // CreateNewFile refuses an existing file, so an existing database is never opened or removed
  // here.
  if (platform::Result<void> created = platform::CreateNewFile(path); !created)
    return created;
  // Opening and running the script share one lambda, so a failure at either step reaches the same
  // cleanup below.
  platform::Result<void> made = [&]() -> platform::Result<void> {
    auto opened = platform::db::OpenSqlite({.path = path});
    if (!opened)
      return opened.error();
    return (*opened)->ExecuteScript(schema_sql);
  }();
  // Only a file this call created can reach this point, because the early return left any existing
  // file untouched.
  if (!made)
    RemoveDatabaseFiles(path);
  return made;
}

platform::Result<void> WriteInfoFile(const std::string& directory,
                                     const ixtora::ConnectionSettings& settings) {
  std::optional<std::vector<std::uint8_t>> stored = ixtora::EncodeInfoFile(settings);
  if (!stored)
    return Error{"the settings do not fit the settings file (a ',' or ';', or too long)"};
  const std::string target = directory + "/" + std::string(kInfoFileName);
  platform::Result<void> written = platform::ReplaceFileAtomically(
      target, std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()),
      platform::FileAccess::kOwnerOnly);
  // The encoded settings hold the password, so the buffer is zeroed after the write, whether or
  // not the write succeeded.
  std::fill(stored->begin(), stored->end(), 0);
  return written;
}

}  // namespace halvex
