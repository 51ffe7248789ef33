/*
 * Builds the class factories a module hands out from DllGetClassObject. GetClassObject searches
 * the object map for the CLSID and wraps that entry's create function in a new factory, which then
 * makes objects of that class for the same module. Each factory counts its own references and
 * deletes itself at zero; LockServer only moves the module's lock count.
 */
#include "platform/com/module.h"

namespace platform::com {
namespace {

// One class factory per DllGetClassObject call; it makes objects of one class.
class ClassFactory final : public IClassFactory {
 public:
  ClassFactory(ComModule& module, CreateInstanceFn create) : module_(module), create_(create) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    return QueryInterfaceFrom(riid, object, {{&IID_IClassFactory, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    // Aggregation is refused: objects made here cannot sit inside an outer object.
    if (outer)
      return CLASS_E_NOAGGREGATION;
    return create_(module_, riid, object);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      module_.Lock();
    } else {
      module_.Unlock();
    }
    return S_OK;
  }

 private:
  ComModule& module_;
  CreateInstanceFn create_;
  RefCount refs_;
};

}  // namespace

HRESULT GetClassObject(ComModule& module, std::span<const ObjectMapEntry> map, REFCLSID clsid,
                       REFIID riid, void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  for (const auto& entry : map) {
    // Entries compare by the CLSID they point to, and the first match wins.
    if (*entry.clsid != clsid)
      continue;
    ComPtr<ClassFactory> factory(new ClassFactory(module, entry.create));
    return factory->QueryInterface(riid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace platform::com
