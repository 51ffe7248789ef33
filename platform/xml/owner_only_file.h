// Internal: saving a document owner-only and all at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace platform::xml::detail {

// Replaces the file at `path` with `content` all at once, owner read and
// write only (the documents saved hold SNMP communities); see
// platform::ReplaceFileAtomically. A file at `path` is replaced (its old
// permissions and links do not carry over); when anything fails it is left as
// it was. Returns ERROR_SUCCESS, ERROR_PATH_NOT_FOUND (no such directory),
// ERROR_ACCESS_DENIED (not allowed, or `path` is a directory) or
// ERROR_CANTWRITE (any other write failure, a full disk for one).
[[nodiscard]] LONG ReplaceFileOwnerOnly(const std::string& path, std::string_view content);

}  // namespace platform::xml::detail
