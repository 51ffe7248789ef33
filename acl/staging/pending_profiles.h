// The pending profiles the definition pages staged, read into the profile
// confirmation page's hidden lists. The packet content file holds the chunk
// form on the models that write chunks in access mode (KVN4420-10, KVN4620,
// KRT4220) and the offset form otherwise (CPU mode always).
//
// Thread: the caller's; reads the staging files of the current directory.
#pragma once

#include <string_view>

#include "acl/models/model_traits.h"
#include "acl/staging/pending_lists.h"
#include "platform/base/result.h"

namespace corvane {

// The rows of every profile staging file; missing files give empty lists.
// Fails when a file exists but cannot be read.
[[nodiscard]] platform::Result<PendingLists> ReadPendingProfiles(AclMode mode,
                                                                 std::string_view model);

}  // namespace corvane
