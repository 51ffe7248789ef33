// The program's registration in HKEY_CLASSES_ROOT: its AppID keys, the
// values that mark it as a service, and its (empty) type library.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/com/guid.h"

namespace halvex {

inline constexpr GUID kAppId = platform::com::MakeGuid("{8785F3B5-054C-4F9A-B43F-F62C2016713B}");
inline constexpr GUID kLibId = platform::com::MakeGuid("{23210991-1D4D-4D44-AC38-E341066E5D73}");

// Key paths below HKEY_CLASSES_ROOT.
inline constexpr const char* kAppIdRoot = "AppID";
[[nodiscard]] std::string AppIdKeyPath();  // AppID\{8785F3B5-...}
inline constexpr const char* kExeKeyPath = "AppID\\Halvex.EXE";

inline constexpr const char* kLocalServiceValue = "LocalService";
inline constexpr const char* kServiceParametersValue = "ServiceParameters";

// Writes the AppID keys: AppID\{appid} (default "Halvex") and
// AppID\Halvex.EXE (AppID = {appid}). ERROR_SUCCESS or the registry's error.
[[nodiscard]] LONG ApplyAppIdKeys();
// Removes both keys with what is below them; the AppID key itself stays.
// Absent keys are no error.
[[nodiscard]] LONG RemoveAppIdKeys();

// Deletes LocalService from the AppID key; as a service, then writes
// LocalService = service_name and ServiceParameters = "-Service".
[[nodiscard]] LONG WriteServiceValues(bool as_service, const std::string& service_name);

// What the registration says about how to run.
struct RegistrationState {
  LONG status = ERROR_SUCCESS;  // the error opening AppID or its key
  bool service_mode = false;    // LocalService is readable
};
[[nodiscard]] RegistrationState ReadRegistration();

// The type library keys (help "Halvex 1.0 Type Library", no interfaces).
[[nodiscard]] LONG RegisterTypeLibrary(const std::string& program_path);
[[nodiscard]] LONG UnregisterTypeLibrary(const std::string& program_path);

}  // namespace halvex
