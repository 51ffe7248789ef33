// Reading one text value, the way callers of the registry do it: into a
// zero-filled buffer of fixed room, a value that does not fit counting as
// absent.
#pragma once

#include <optional>
#include <string>

#include "platform/registry/registry.h"

namespace platform::registry {

// The text of REG_SZ value `name` (null: the default value) of an open key,
// read with room for `room` bytes including the terminating zero. Nothing when
// the key is null, the value is missing or not a string, or it does not fit.
[[nodiscard]] std::optional<std::string> ReadStringValue(HKEY key, const char* name, DWORD room);

// The same for the key at `path` below `parent`, opened for reading and closed
// again; nothing when it cannot be opened.
[[nodiscard]] std::optional<std::string> ReadStringValue(HKEY parent, const std::string& path,
                                                         const char* name, DWORD room);

}  // namespace platform::registry
