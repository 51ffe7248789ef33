// The command of the class CCorvane ("&Raduis Server..."): opens the RADIUS
// server's web page in the browser that the http association names. The
// page's address is the console setting RadiusSite; the browser is started
// with an argument vector (platform/shell), the address as one argument.
//
// UI thread (the message box).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

namespace corvane {

// Fixed: shown when no browser program can be found.
inline constexpr const char* kNoBrowserMessage = "Failed to get IE path !";
// Where the association is: the default value of this key of HKEY_CLASSES_ROOT.
inline constexpr const char* kHttpOpenCommandKey = "http\\shell\\open\\command";
inline constexpr const char* kRadiusSiteValue = "RadiusSite";
// Room for the values read, terminating zero included; a longer value
// counts as missing.
inline constexpr DWORD kRadiusSiteRoom = 60;
inline constexpr DWORD kHttpOpenCommandRoom = 200;

// The browser program an http open command names; empty when it names none.
// A drive-letter path ending in ".exe" (or ".EXE") is taken from its drive
// letter to its extension, quotes and arguments left out; otherwise the
// command's first word (the text inside quotes when it starts with one) is
// taken when it is an absolute path.
[[nodiscard]] std::string BrowserPathOfCommand(std::string_view command);

// The browser program of the http association (kHttpOpenCommandKey); empty
// when the key or value is missing or names no program.
[[nodiscard]] std::string GetBrowserPath();

// Whether `address` may be handed to the browser: not empty, no control
// character, and not starting with "-" (the browser would read it as an
// option of its own).
[[nodiscard]] bool IsUsableSiteAddress(std::string_view address);

// RadiusSite under `settingsKey` of HKEY_CURRENT_USER; nothing when the key
// or value is missing, too long or not IsUsableSiteAddress.
[[nodiscard]] std::optional<std::string> ReadRadiusSite(const std::string& settingsKey);

// The browser's argument vector: the program, then the address when there
// is one.
[[nodiscard]] std::vector<std::string> BrowserArguments(const std::string& browserPath,
                                                        const std::optional<std::string>& address);

// Opens the page: reads the address (the settings key is string
// `settingsKeyString` of `resources`), finds the browser and starts it
// without waiting. Without a browser it shows kNoBrowserMessage and starts
// nothing; a start that fails is not reported.
void OpenRadiusSite(HINSTANCE resources, UINT settingsKeyString);

}  // namespace corvane
