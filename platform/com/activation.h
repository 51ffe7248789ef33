// Object creation by CLSID.
//
// A class is found, in this order, among the class objects registered in this
// process (CoRegisterClassObject; the console host registers its services so)
// and then through HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32, whose
// default value names the module (.so) to load; its DllGetClassObject export
// supplies the class factory. Loaded modules stay loaded until
// CoFreeUnusedLibraries finds that their DllCanUnloadNow allows it.
#pragma once

#include <string>

#include "platform/com/unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_ALL = 0x17;

inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

inline constexpr DWORD COINIT_MULTITHREADED = 0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 2;

// Apartments do not exist here: these only keep the calling code's shape.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object);

// Registers a class object for the given contexts; the process holds a
// reference until CoRevokeClassObject with the returned cookie.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// Unloads every loaded module whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

namespace platform::com {

// The exports a module provides.
using DllGetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();

// Path of the loaded module (.so or program) that holds `address`.
std::string ModulePathOf(const void* address);

// Number of modules loaded through InprocServer32 and still loaded.
std::size_t LoadedModuleCount();

}  // namespace platform::com
