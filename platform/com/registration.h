// Self-registration of in-process servers under HKEY_CLASSES_ROOT: the keys a
// module's DllRegisterServer writes and its DllUnregisterServer removes.
//
// Class keys:
//   <ProgID>.<version>        default: description;  CLSID: {clsid}
//   <ProgID>                  default: description;  CLSID: {clsid};  CurVer: <ProgID>.<version>
//   CLSID\{clsid}             default: description;  ProgID: <ProgID>.<version>;
//                             VersionIndependentProgID: <ProgID>
//   CLSID\{clsid}\InprocServer32   default: module path;  ThreadingModel
// Type library keys:
//   TypeLib\{libid}\<major>.<minor>            default: help string
//   TypeLib\{libid}\<major>.<minor>\0\win32    default: module path
//   TypeLib\{libid}\<major>.<minor>\FLAGS      default: "0"
//   TypeLib\{libid}\<major>.<minor>\HELPDIR    default: module directory
//   Interface\{iid}            default: interface name;  TypeLib\{libid} (Version)
#pragma once

#include <span>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform::com {

struct ClassRegistration {
  CLSID clsid;
  std::string progId;  // version-independent, e.g. "OrvexLib.CTraffic"
  int version = 1;     // the versioned ProgID is progId + "." + version
  std::string description;
  std::string modulePath;      // the .so that serves the class
  std::string threadingModel;  // e.g. "Both"
};

struct InterfaceRegistration {
  IID iid;
  std::string name;
};

struct TypeLibRegistration {
  GUID libid;
  WORD major = 1;
  WORD minor = 0;
  std::string helpString;
  std::string modulePath;
  std::span<const InterfaceRegistration> interfaces;
};

[[nodiscard]] HRESULT RegisterClassKeys(const ClassRegistration& registration);
// Removes what RegisterClassKeys wrote; keys that are absent are no error.
[[nodiscard]] HRESULT UnregisterClassKeys(const ClassRegistration& registration);

[[nodiscard]] HRESULT RegisterTypeLibKeys(const TypeLibRegistration& registration);
// Removes the version's keys, the library key when no other version is left,
// and the interface keys.
[[nodiscard]] HRESULT UnregisterTypeLibKeys(const TypeLibRegistration& registration);

}  // namespace platform::com
