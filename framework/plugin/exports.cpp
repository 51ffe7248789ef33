// The four exports of every plug-in module.
#include "framework/plugin/plugin_module.h"

// C linkage and default visibility let the loader find each export by its unmangled name.
#define ORVEX_EXPORT extern "C" __attribute__((visibility("default")))

// Each export forwards to the framework's single plug-in implementation, which is driven by the
// module's ThisPlugIn row.
ORVEX_EXPORT HRESULT DllCanUnloadNow() {
  return framework::PlugInModule().CanUnloadNow();
}

ORVEX_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return framework::GetPlugInClassObject(clsid, riid, object);
}

ORVEX_EXPORT HRESULT DllRegisterServer() {
  return framework::RegisterPlugInServer();
}

ORVEX_EXPORT HRESULT DllUnregisterServer() {
  return framework::UnregisterPlugInServer();
}
