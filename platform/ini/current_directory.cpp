// Current directory and file deletion.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ini/ini.h"
#include "platform/ini/text_file.h"

namespace {

bool CurrentDirectory(std::string& directory) {
  // The buffer starts at 256 bytes and doubles (512, 1024, ...) while getcwd reports ERANGE,
  // meaning it was too short; any other error fails.
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      directory = buffer.data();
      return true;
    }
    if (errno != ERANGE) {
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
  std::string directory;
  if (!CurrentDirectory(directory)) {
    return 0;
  }
  const auto length = static_cast<DWORD>(directory.size());
  // size must exceed length to leave room for the zero. For "/tmp" (length 4), a size of 4 copies
  // nothing and returns 5, while a size of 5 copies 5 bytes and returns 4.
  if (buffer == nullptr || size <= length) {
    return length + 1;
  }
  std::memcpy(buffer, directory.c_str(), directory.size() + 1);
  return length;
}

BOOL SetCurrentDirectoryA(const char* path) {
  if (path == nullptr) {
    return FALSE;
  }
  return ::chdir(platform::ini::NativePath(path).c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(const char* fileName) {
  if (fileName == nullptr) {
    return FALSE;
  }
  const std::string path = platform::ini::NativePath(fileName);
  struct stat info {};
  // lstat examines a symbolic link itself, so a link to a directory is unlinked as a file, while a
  // real directory is refused.
  if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    return FALSE;
  }
  return ::unlink(path.c_str()) == 0 ? TRUE : FALSE;
}
