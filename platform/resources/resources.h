// Module resources: each module (plug-in .so) carries a resource script as
// data (string tables now; dialog templates join them) and is known to the
// process by an instance handle, as the console knows a loaded module.
//
// Script format, one statement per line, '#' starts a comment line:
//   STRINGTABLE <language id>
//   <id> "<text>"            escapes: \" \\ \n \t
//   END
// A script that cannot be parsed is a build error of the module: the
// registration reports it with the line and the module gets no handle.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

namespace platform::resources {

struct StringTable {
  WORD language = 0;
  std::map<UINT, std::string> strings;
};

struct ResourceScript {
  StringTable strings;
};

struct ParseError {
  int line = 0;
  std::string message;
};

// Parses a resource script; on failure `error` says where and why.
[[nodiscard]] std::optional<ResourceScript> ParseResourceScript(std::string_view text,
                                                                ParseError& error);

// Registers a module's resources under `moduleName` and returns its handle.
// Registering the same name again returns the first handle. Null when the
// script does not parse (the reason is written to standard error).
HINSTANCE RegisterResourceModule(std::string_view moduleName, std::string_view script);

// The parsed resources of a handle; null for an unknown handle.
const ResourceScript* FindResources(HINSTANCE instance);

// Name a module registered under; empty for an unknown handle.
std::string ModuleName(HINSTANCE instance);

// The text of string `id` of the module, or nothing.
std::optional<std::string> FindString(HINSTANCE instance, UINT id);

}  // namespace platform::resources

// Copies string `id` of the module into `buffer` (at most size-1 bytes and a
// terminating zero) and returns the number of bytes copied; 0 when the module
// or the string does not exist.
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size);
