// A minimal in-process server for the activation tests: one class whose
// objects answer IUnknown and count against the module.
#include "platform/com/module.h"

namespace {

// Must match the CLSID the activation tests register, or DllGetClassObject finds no map entry.
constexpr CLSID kClass = platform::com::MakeGuid("{0F6B3C52-7E2A-4C8B-9D31-5A1E2B3C4D5E}");

// One module per loaded library; its count decides what DllCanUnloadNow reports.
platform::com::ComModule g_module;

class Counter final : public IUnknown, public platform::com::ModuleObject {
 public:
  explicit Counter(platform::com::ComModule& module) : ModuleObject(module) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // Only IUnknown is offered, so any other IID gets E_NOINTERFACE.
    return platform::com::QueryInterfaceFrom(riid, object, {{&IID_IUnknown, this}});
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }
};

const platform::com::ObjectMapEntry kMap[] = {
    {&kClass, &platform::com::CreateModuleObject<Counter>}};

}  // namespace

// Exported with C linkage and default visibility so the loader can look it up by its plain name.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid,
                                                                            REFIID riid,
                                                                            void** object) {
  return platform::com::GetClassObject(g_module, kMap, clsid, riid, object);
}

// The activation tests' unload checks depend on this answer, which is S_FALSE while a Counter
// lives.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return g_module.CanUnloadNow();
}
