/*
 * Saves a document's content owner-only through platform::ReplaceFileAtomically and turns a
 * failure's errno into one of three error codes, or ERROR_SUCCESS.
 */
#include "platform/xml/owner_only_file.h"

#include <cerrno>

#include "platform/base/files.h"

namespace platform::xml::detail {
namespace {

// Groups errno values by what the caller can do about them; any errno not listed, a full disk for
// one, becomes ERROR_CANTWRITE.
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

}  // namespace

LONG ReplaceFileOwnerOnly(const std::string& path, std::string_view content) {
  // An empty path or one ending in a slash cannot name a file, so it is refused before anything is
  // written.
  if (path.empty() || path.back() == '/')
    return ERROR_PATH_NOT_FOUND;
  const Result<void> replaced = ReplaceFileAtomically(path, content, FileAccess::kOwnerOnly);
  return replaced ? ERROR_SUCCESS : ErrorFromErrno(replaced.error().system_error);
}

}  // namespace platform::xml::detail
