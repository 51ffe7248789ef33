// orvex-reg: sets, reads and deletes registry values from the command line,
// as an administrator would with a registry editor. It goes through the
// registry functions (registry.h), so it uses the settings directory the
// library chooses ($ORVEX_SETTINGS_DIR first) and its locking.
//
//   orvex-reg set KEY NAME sz TEXT        creates KEY as needed; REG_SZ TEXT
//   orvex-reg set KEY NAME dword NUMBER   REG_DWORD; NUMBER decimal or 0x hex
//   orvex-reg get KEY NAME                prints a REG_SZ's text or a
//                                         REG_DWORD in decimal, one line
//   orvex-reg delete KEY NAME             removes the value
//
// KEY is a hive root, HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE (or HKCR, HKCU, HKLM), then optionally a backslash and
// the key's path: "HKEY_CURRENT_USER\Software\Ambrel". An empty NAME is the
// key's default value. The type words REG_SZ and REG_DWORD are taken too.
//
// Exit status: 0 done; 1 the registry refused (no such key or value, a value
// of another type, a hive file that cannot be read or written); 2 a command
// line that is not one of the above. Messages go to the error stream and
// name the key and value.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform::registry {

inline constexpr int kCommandDone = 0;
inline constexpr int kCommandFailed = 1;
inline constexpr int kCommandUsage = 2;

// Runs one command; `arguments` are those after the program name. Writes the
// result of get to `out` and every message to `err`. Any thread; the registry
// serialises the work.
[[nodiscard]] int RunRegistryCommand(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err);

}  // namespace platform::registry
