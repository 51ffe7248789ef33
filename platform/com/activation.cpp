/*
 * Finds and creates COM class objects by CLSID: first among the class objects this process
 * registered, then by loading the module named in the registry and calling its DllGetClassObject
 * export. One process-wide state, guarded by a single mutex, holds the registered objects with
 * their cookies and the loaded modules keyed by path, so each module is opened once and then
 * reused. CoCreateInstance builds on CoGetClassObject by asking it for IClassFactory, and
 * CoFreeUnusedLibraries closes the modules whose DllCanUnloadNow reports S_OK.
 */
#include "platform/com/activation.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/string_value.h"

namespace platform::com {
namespace {

// The cookie identifies the entry for CoRevokeClassObject; context is a CLSCTX bit mask matched
// against the caller's mask.
struct RegisteredClassObject {
  DWORD cookie;
  CLSID clsid;
  DWORD context;
  IUnknown* object;  // one reference held
};

// canUnloadNow is null when the module lacks that export, and such a module is then never unloaded
// by CoFreeUnusedLibraries.
struct LoadedModule {
  void* handle;
  DllGetClassObjectFn getClassObject;
  DllCanUnloadNowFn canUnloadNow;
};

struct ActivationState {
  std::mutex mutex;
  std::vector<RegisteredClassObject> classObjects;
  // Counting starts at 1, so the first cookie handed out is 1.
  DWORD nextCookie = 1;
  std::map<std::string, LoadedModule> modules;  // by path
};

// A function-local static, built on first use by whichever call comes first.
ActivationState& State() {
  static ActivationState state;
  return state;
}

// Room for a module path read from the registry, terminating zero included.
constexpr DWORD kModulePathRoom = 4096;

// Default value of HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32; nothing
// when it is missing or empty.
std::optional<std::string> InprocServerPath(REFCLSID clsid) {
  auto path = registry::ReadStringValue(HKEY_CLASSES_ROOT,
                                        "CLSID\\" + FormatGuid(clsid) + "\\InprocServer32", nullptr,
                                        kModulePathRoom);
  // An empty default value counts as missing, so the caller reports the class as not registered
  // instead of passing an empty path to dlopen.
  if (path && path->empty())
    return std::nullopt;
  return path;
}

HRESULT LoadModule(const std::string& path, LoadedModule& out) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // A cached module is returned without another dlopen, so each path is opened once while it stays
  // in the map.
  if (auto it = state.modules.find(path); it != state.modules.end()) {
    out = it->second;
    return S_OK;
  }
  // RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than at a later
  // call; RTLD_LOCAL keeps this module's symbols out of other modules' lookups.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return CO_E_DLLNOTFOUND;
  LoadedModule module{handle,
                      reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject")),
                      reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"))};
  // A module without DllGetClassObject is closed again and never cached, so a later call retries
  // the dlopen.
  if (!module.getClassObject) {
    dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  state.modules.emplace(path, module);
  out = module;
  return S_OK;
}

}  // namespace

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  // dladdr returns 0 when the address lies in no loaded object; an empty path is the answer then.
  if (dladdr(address, &info) == 0 || !info.dli_fname)
    return {};
  return info.dli_fname;
}

std::size_t LoadedModuleCount() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.modules.size();
}

}  // namespace platform::com

using platform::com::State;

HRESULT CoInitialize(void*) {
  return S_OK;
}
HRESULT CoInitializeEx(void*, DWORD) {
  return S_OK;
}
void CoUninitialize() {}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    for (const auto& entry : state.classObjects) {
      // One shared context bit is enough: an object registered for CLSCTX_LOCAL_SERVER (0x4)
      // answers a CLSCTX_ALL (0x17) request, since 0x4 & 0x17 is 0x4, but not a
      // CLSCTX_INPROC_SERVER (0x1) request.
      if (entry.clsid == clsid && (entry.context & context) != 0) {
        return entry.object->QueryInterface(riid, object);
      }
    }
  }
  // Only in-process contexts may fall back to a module named in the registry.
  if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0)
    return REGDB_E_CLASSNOTREG;
  const auto path = platform::com::InprocServerPath(clsid);
  if (!path)
    return REGDB_E_CLASSNOTREG;
  platform::com::LoadedModule module{};
  if (const HRESULT hr = platform::com::LoadModule(*path, module); FAILED(hr))
    return hr;
  // The module's own export creates the factory and answers riid; the state lock is no longer held
  // here.
  return module.getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  // PutVoid hands the pointer's slot to CoGetClassObject as void**, and the ComPtr drops the
  // factory when this function returns.
  platform::com::ComPtr<IClassFactory> factory;
  if (const HRESULT hr =
          CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.PutVoid());
      FAILED(hr)) {
    return hr;
  }
  return factory->CreateInstance(outer, riid, object);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD,
                              DWORD* cookie) {
  if (!classObject || !cookie)
    return E_POINTER;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // The reference is taken before the entry is stored, so the object stays alive until its cookie
  // is revoked.
  classObject->AddRef();
  *cookie = state.nextCookie++;
  state.classObjects.push_back({*cookie, clsid, context, classObject});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  // Release runs after the lock is dropped, so an object destroyed by it does not run its
  // destructor under the state mutex.
  IUnknown* released = nullptr;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.classObjects.begin(); it != state.classObjects.end(); ++it) {
      if (it->cookie == cookie) {
        released = it->object;
        state.classObjects.erase(it);
        break;
      }
    }
  }
  if (!released)
    return CO_E_OBJNOTREG;
  released->Release();
  return S_OK;
}

void CoFreeUnusedLibraries() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  for (auto it = state.modules.begin(); it != state.modules.end();) {
    const auto& module = it->second;
    // erase returns the next entry, so the loop continues across the removal.
    if (module.canUnloadNow && module.canUnloadNow() == S_OK) {
      dlclose(module.handle);
      it = state.modules.erase(it);
    } else {
      ++it;
    }
  }
}
