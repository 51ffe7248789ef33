#include "framework/plugin/plugin_module.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "framework/plugin/plugin_object.h"
#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/ui/reader_module.h"

// The module's resource script, compiled into every plug-in module.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

LONG g_lOpenedSubmapID = 0;

namespace framework {
namespace {

const platform::com::ObjectMapEntry* ObjectMap() {
  static const platform::com::ObjectMapEntry map[] = {{&ThisPlugIn().clsid, &CreatePlugInObject}};
  return map;
}
constexpr std::size_t kObjectMapSize = 1;

platform::com::TypeLibRegistration TypeLibKeys(
    std::span<const platform::com::InterfaceRegistration> interfaces) {
  const auto& id = ThisPlugIn();
  return {.libid = id.libid,
          .major = 1,
          .minor = 0,
          .helpString = std::string(id.deliverable) + " 1.0 Type Library",
          .modulePath = PlugInModulePath(),
          .interfaces = interfaces};
}

platform::com::ClassRegistration ClassKeys() {
  const auto& id = ThisPlugIn();
  return {.clsid = id.clsid,
          .progId = "OrvexLib." + std::string(id.progIdName),
          .version = 1,
          .description = PlugInString(id.registrationDescriptionId),
          .modulePath = PlugInModulePath(),
          .threadingModel = "Both"};
}

}  // namespace

platform::com::ComModule& PlugInModule() {
  // The module's lock count; the reader threads of its pages hold a lock on it
  // while they run, so the console does not unload their code under them.
  struct Module {
    platform::com::ComModule com;
    Module() { platform::ui::SetReaderModule(&com); }
  };
  static Module module;
  return module.com;
}

HINSTANCE PlugInResourceInstance() {
  static const HINSTANCE instance = platform::resources::RegisterResourceModule(
      ThisPlugIn().deliverable,
      std::string_view(reinterpret_cast<const char*>(kModuleResourceScript),
                       kModuleResourceScriptSize));
  return instance;
}

std::string PlugInString(UINT id) {
  return platform::resources::FindString(PlugInResourceInstance(), id).value_or(std::string());
}

std::string PlugInModulePath() {
  return platform::com::ModulePathOf(reinterpret_cast<const void*>(&PlugInModulePath));
}

HRESULT GetPlugInClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return platform::com::GetClassObject(PlugInModule(), {ObjectMap(), kObjectMapSize}, clsid, riid,
                                       object);
}

HRESULT RegisterPlugInServer() {
  // Announce every class of the object map to the console first. Without a
  // console in this process the announcement is skipped: the classes are
  // still registered.
  {
    platform::com::ComPtr<IConsoleServices> console;
    if (SUCCEEDED(CoCreateInstance(CLSID_ConsoleServices, nullptr, kConsoleServicesContext,
                                   IID_IConsoleServices, console.PutVoid()))) {
      for (std::size_t i = 0; i < kObjectMapSize; ++i) {
        (void)console->RegisterPlugIn(ObjectMap()[i].clsid, 1);
      }
    }
  }
  const auto& id = ThisPlugIn();
  const platform::com::InterfaceRegistration interfaces[] = {
      {id.dualIid, std::string(id.dualInterface)}};
  HRESULT hr = platform::com::RegisterClassKeys(ClassKeys());
  if (SUCCEEDED(hr)) {
    hr = platform::com::RegisterTypeLibKeys(TypeLibKeys(interfaces));
  }
  return hr;
}

HRESULT UnregisterPlugInServer() {
  const auto& id = ThisPlugIn();
  const platform::com::InterfaceRegistration interfaces[] = {
      {id.dualIid, std::string(id.dualInterface)}};
  const HRESULT classes = platform::com::UnregisterClassKeys(ClassKeys());
  const HRESULT library = platform::com::UnregisterTypeLibKeys(TypeLibKeys(interfaces));
  return FAILED(classes) ? classes : library;
}

}  // namespace framework
