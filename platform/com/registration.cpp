/*
 * Writes and removes the HKEY_CLASSES_ROOT keys of an in-process class and of its type library,
 * building each path from the registration's GUIDs, ProgID and version. Key changes go through
 * WriteKey and DeleteKey, which return the raw registry status. The public functions fold any
 * failure into SELFREG_E_CLASS or SELFREG_E_TYPELIB, and removal counts absent keys as success.
 */
#include "platform/com/registration.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "platform/registry/registry.h"

namespace platform::com {
namespace {

struct NamedValue {
  const char* name;  // null: the key's default value
  std::string text;
};

// Creates `path` below HKEY_CLASSES_ROOT and writes its text values.
LONG WriteKey(const std::string& path, std::initializer_list<NamedValue> values) {
  HKEY key = nullptr;
  // Opens the key if it already exists, so registering twice overwrites the values rather than
  // failing.
  LONG rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_WRITE, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS)
    return rc;
  for (const auto& value : values) {
    // The byte count includes the terminating NUL that REG_SZ data carries, so "Both" is written
    // as 5 bytes.
    rc = RegSetValueExA(key, value.name, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.text.c_str()),
                        static_cast<DWORD>(value.text.size() + 1));
    // After a failure the remaining values are skipped, but the key is still closed and the
    // failing status returned.
    if (rc != ERROR_SUCCESS)
      break;
  }
  RegCloseKey(key);
  return rc;
}

// Deletes `path` and everything below it; an absent key is no error.
LONG DeleteKey(const std::string& path) {
  const LONG rc = RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

// Also false when the key cannot be opened or queried, so an absent key counts as having no
// subkeys.
bool HasSubkeys(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD subkeys = 0;
  const LONG rc = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && subkeys > 0;
}

// Keeps the trailing slash: "/opt/lib/x.so" gives "/opt/lib/", and a path without '/' gives an
// empty string.
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The WORD fields widen for to_string; major 2, minor 10 give "2.10".
std::string VersionText(const TypeLibRegistration& r) {
  return std::to_string(r.major) + "." + std::to_string(r.minor);
}

}  // namespace

HRESULT RegisterClassKeys(const ClassRegistration& r) {
  const std::string clsid = FormatGuid(r.clsid);
  // A progId of "A.Class" with version 3 gives "A.Class.3".
  const std::string versioned = r.progId + "." + std::to_string(r.version);
  const std::string clsidKey = "CLSID\\" + clsid;
  // The braced list calls every WriteKey, left to right, before the loop runs, so all nine keys
  // are attempted even after one fails; the loop only reports whether any of them failed.
  for (LONG rc : {WriteKey(versioned, {{nullptr, r.description}}),
                  WriteKey(versioned + "\\CLSID", {{nullptr, clsid}}),
                  WriteKey(r.progId, {{nullptr, r.description}}),
                  WriteKey(r.progId + "\\CLSID", {{nullptr, clsid}}),
                  WriteKey(r.progId + "\\CurVer", {{nullptr, versioned}}),
                  WriteKey(clsidKey, {{nullptr, r.description}}),
                  WriteKey(clsidKey + "\\ProgID", {{nullptr, versioned}}),
                  WriteKey(clsidKey + "\\VersionIndependentProgID", {{nullptr, r.progId}}),
                  WriteKey(clsidKey + "\\InprocServer32",
                           {{nullptr, r.modulePath}, {"ThreadingModel", r.threadingModel}})}) {
    if (rc != ERROR_SUCCESS)
      return SELFREG_E_CLASS;
  }
  return S_OK;
}

HRESULT UnregisterClassKeys(const ClassRegistration& r) {
  const std::string versioned = r.progId + "." + std::to_string(r.version);
  // All three deletes run before any status is checked, and only the versioned ProgID for
  // r.version is removed.
  for (LONG rc :
       {DeleteKey(versioned), DeleteKey(r.progId), DeleteKey("CLSID\\" + FormatGuid(r.clsid))}) {
    if (rc != ERROR_SUCCESS)
      return SELFREG_E_CLASS;
  }
  return S_OK;
}

HRESULT RegisterTypeLibKeys(const TypeLibRegistration& r) {
  const std::string libid = FormatGuid(r.libid);
  const std::string versionKey = "TypeLib\\" + libid + "\\" + VersionText(r);
  // Each later step runs only while rc is still ERROR_SUCCESS, so the first failure skips the
  // rest, including every interface key.
  LONG rc = WriteKey(versionKey, {{nullptr, r.helpString}});
  if (rc == ERROR_SUCCESS)
    rc = WriteKey(versionKey + "\\0\\win32", {{nullptr, r.modulePath}});
  if (rc == ERROR_SUCCESS)
    rc = WriteKey(versionKey + "\\FLAGS", {{nullptr, "0"}});
  if (rc == ERROR_SUCCESS)
    rc = WriteKey(versionKey + "\\HELPDIR", {{nullptr, DirectoryOf(r.modulePath)}});
  for (const auto& itf : r.interfaces) {
    if (rc != ERROR_SUCCESS)
      break;
    const std::string key = "Interface\\" + FormatGuid(itf.iid);
    rc = WriteKey(key, {{nullptr, itf.name}});
    if (rc == ERROR_SUCCESS)
      rc = WriteKey(key + "\\TypeLib", {{nullptr, libid}, {"Version", VersionText(r)}});
  }
  return rc == ERROR_SUCCESS ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT UnregisterTypeLibKeys(const TypeLibRegistration& r) {
  const std::string libKey = "TypeLib\\" + FormatGuid(r.libid);
  LONG rc = DeleteKey(libKey + "\\" + VersionText(r));
  // The library key is removed only once no other version remains below it; an absent library key
  // passes both HasSubkeys and DeleteKey.
  if (rc == ERROR_SUCCESS && !HasSubkeys(libKey))
    rc = DeleteKey(libKey);
  // Interface keys are removed only after the library steps succeeded, and the loop stops at the
  // first failed delete.
  for (const auto& itf : r.interfaces) {
    if (rc != ERROR_SUCCESS)
      break;
    rc = DeleteKey("Interface\\" + FormatGuid(itf.iid));
  }
  return rc == ERROR_SUCCESS ? S_OK : SELFREG_E_TYPELIB;
}

}  // namespace platform::com
