// A COM server module: its lock count, its object map and the class factories
// behind DllGetClassObject and DllCanUnloadNow.
//
// Every module (plug-in .so, host program) owns one ComModule. Objects of the
// module take a lock for their lifetime; IClassFactory::LockServer takes one
// too. The class factories themselves hold no lock, so a host may keep one
// without pinning the module.
#pragma once

#include <atomic>
#include <span>

#include "platform/com/unknown.h"

namespace platform::com {

class ComModule {
 public:
  void Lock() { ++locks_; }
  void Unlock() { --locks_; }
  LONG LockCount() const { return locks_.load(); }

  // DllCanUnloadNow: S_OK when no object and no lock is alive, else S_FALSE.
  HRESULT CanUnloadNow() const { return LockCount() == 0 ? S_OK : S_FALSE; }

 private:
  std::atomic<LONG> locks_{0};
};

// Creates an object of one class and answers `riid` on it.
using CreateInstanceFn = HRESULT (*)(ComModule& module, REFIID riid, void** object);

struct ObjectMapEntry {
  const CLSID* clsid;
  CreateInstanceFn create;
};

// DllGetClassObject over an object map: a new class factory for `clsid`,
// answering `riid`. CLASS_E_CLASSNOTAVAILABLE when the map lacks the class.
HRESULT GetClassObject(ComModule& module, std::span<const ObjectMapEntry> map, REFCLSID clsid,
                       REFIID riid, void** object);

// Base for the module's own objects: the IUnknown counting and the module lock.
// Derived classes implement QueryInterface (usually with QueryInterfaceFrom)
// and forward AddRef/Release here.
class ModuleObject {
 public:
  explicit ModuleObject(ComModule& module) : module_(module) { module_.Lock(); }
  ModuleObject(const ModuleObject&) = delete;
  ModuleObject& operator=(const ModuleObject&) = delete;

 protected:
  virtual ~ModuleObject() { module_.Unlock(); }
  ULONG AddRefImpl() { return refs_.Add(); }
  ULONG ReleaseImpl() {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }
  ComModule& Module() const { return module_; }

 private:
  ComModule& module_;
  RefCount refs_;
};

// Creates `T` (constructed from the module) and answers `riid`; the object is
// deleted again when it does not answer.
template <class T>
HRESULT CreateModuleObject(ComModule& module, REFIID riid, void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  T* created = new T(module);  // owned by its reference count from here on
  created->AddRef();
  const HRESULT hr = created->QueryInterface(riid, object);
  created->Release();
  return hr;
}

}  // namespace platform::com
