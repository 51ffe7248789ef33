/*
 * Registers the program's COM application under HKEY_CLASSES_ROOT and undoes it. Script() lists
 * the two keys, the AppID key under kAppIdRoot holding kAppName as its default value and the
 * executable key naming that AppID, so ApplyAppIdKeys and RemoveAppIdKeys walk the same paths.
 * WriteServiceValues and ReadRegistration open the AppID key in two steps through kAppIdRoot to
 * set, clear or test LocalService, the value that marks service mode. The type-library pair passes
 * the program path to the platform helpers and turns their HRESULT into a registry-style code, and
 * OpenKey closes each key it opened at scope end.
 */
#include "radius/service/app_registration.h"

#include <array>

#include "platform/com/registration.h"
#include "platform/registry/registry.h"

namespace halvex {
namespace {

constexpr const char* kAppName = "Halvex";
constexpr const char* kServiceParameters = "-Service";
constexpr const char* kTypeLibraryHelp = "Halvex 1.0 Type Library";
// Room for reading LocalService: the service name is at most 256 bytes.
constexpr DWORD kServiceNameRoom = 256;

// An open key, closed at scope end.
class OpenKey {
 public:
  OpenKey() = default;
  // Closes the key only when an open call filled it.
  ~OpenKey() {
    if (key_ != nullptr)
      RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY* out() { return &key_; }
  [[nodiscard]] HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

LONG SetText(HKEY key, const char* name, const std::string& text) {
  // The size counts the terminating NUL that REG_SZ stores, so "abc" is written as 4 bytes.
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

// One key of the registration and its one text value.
struct ScriptKey {
  std::string path;
  const char* value_name;  // null: the default value
  std::string value;
};

std::array<ScriptKey, 2> Script() {
  const std::string app_id = platform::com::FormatGuid(kAppId);
  return {{{AppIdKeyPath(), nullptr, kAppName}, {kExeKeyPath, "AppID", app_id}}};
}

platform::com::TypeLibRegistration TypeLibrary(const std::string& program_path) {
  platform::com::TypeLibRegistration registration;
  registration.libid = kLibId;
  registration.helpString = kTypeLibraryHelp;
  registration.modulePath = program_path;
  return registration;
}

LONG FromHresult(HRESULT hr) {
  // A failed HRESULT keeps only its low 16 bits, which for a wrapped Win32 error is that code:
  // 0x80070005 becomes 5.
  return SUCCEEDED(hr) ? ERROR_SUCCESS : static_cast<LONG>(hr & 0xFFFF);
}

}  // namespace

std::string AppIdKeyPath() {
  return std::string(kAppIdRoot) + "\\" + platform::com::FormatGuid(kAppId);
}

LONG ApplyAppIdKeys() {
  // Stops at the first failing key; keys written before it stay.
  for (const ScriptKey& entry : Script()) {
    OpenKey key;
    LONG rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, entry.path.c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.out(), nullptr);
    if (rc == ERROR_SUCCESS)
      rc = SetText(key.get(), entry.value_name, entry.value);
    if (rc != ERROR_SUCCESS)
      return rc;
  }
  return ERROR_SUCCESS;
}

LONG RemoveAppIdKeys() {
  for (const ScriptKey& entry : Script()) {
    // A key already gone counts as removed, so removing twice succeeds.
    const LONG rc = RegDeleteTreeA(HKEY_CLASSES_ROOT, entry.path.c_str());
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
      return rc;
  }
  return ERROR_SUCCESS;
}

LONG WriteServiceValues(bool as_service, const std::string& service_name) {
  OpenKey app_ids;
  LONG rc = RegOpenKeyExA(HKEY_CLASSES_ROOT, kAppIdRoot, 0, KEY_WRITE, app_ids.out());
  if (rc != ERROR_SUCCESS)
    return rc;
  OpenKey key;
  rc = RegOpenKeyExA(app_ids.get(), platform::com::FormatGuid(kAppId).c_str(), 0, KEY_WRITE,
                     key.out());
  if (rc != ERROR_SUCCESS)
    return rc;
  // LocalService is deleted first in either mode, so non-service mode ends without it, and a value
  // already missing is no error.
  rc = RegDeleteValueA(key.get(), kLocalServiceValue);
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
    return rc;
  if (!as_service)
    return ERROR_SUCCESS;
  rc = SetText(key.get(), kLocalServiceValue, service_name);
  if (rc == ERROR_SUCCESS)
    rc = SetText(key.get(), kServiceParametersValue, kServiceParameters);
  return rc;
}

RegistrationState ReadRegistration() {
  RegistrationState state;
  OpenKey app_ids;
  state.status = RegOpenKeyExA(HKEY_CLASSES_ROOT, kAppIdRoot, 0, KEY_READ, app_ids.out());
  if (state.status != ERROR_SUCCESS)
    return state;
  OpenKey key;
  state.status = RegOpenKeyExA(app_ids.get(), platform::com::FormatGuid(kAppId).c_str(), 0,
                               KEY_READ, key.out());
  if (state.status != ERROR_SUCCESS)
    return state;
  char name[kServiceNameRoom] = {};
  DWORD size = sizeof(name);
  // service_mode is true only when the LocalService query succeeds; status reports only whether
  // the two keys opened.
  state.service_mode = RegQueryValueExA(key.get(), kLocalServiceValue, nullptr, nullptr,
                                        reinterpret_cast<BYTE*>(name), &size) == ERROR_SUCCESS;
  return state;
}

LONG RegisterTypeLibrary(const std::string& program_path) {
  return FromHresult(platform::com::RegisterTypeLibKeys(TypeLibrary(program_path)));
}

LONG UnregisterTypeLibrary(const std::string& program_path) {
  return FromHresult(platform::com::UnregisterTypeLibKeys(TypeLibrary(program_path)));
}

}  // namespace halvex
