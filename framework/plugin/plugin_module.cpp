#include "framework/plugin/plugin_module.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/plugin/plugin_object.h"
#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/ui/reader_module.h"

// The module's resource script, compiled into every plug-in module.
extern const unsigned char kModuleResourceScript[];
extern const std::size_t kModuleResourceScriptSize;

// Constant data of the module's row are ready before any dynamic
// initialisation, so the row can give the first value.
LONG g_lOpenedSubmapID = ThisPlugIn().initialOpenedSubmapId;

namespace framework {
namespace {

// The object map: class i of the row is created by CreatePlugInClassObject<i>.
template <std::size_t... Index>
constexpr std::array<platform::com::CreateInstanceFn, kMaxPlugInClasses> Creators(
    std::index_sequence<Index...>) {
  return {&CreatePlugInClassObject<Index>...};
}

std::span<const platform::com::ObjectMapEntry> ObjectMap() {
  static const auto map = [] {
    constexpr auto kCreators = Creators(std::make_index_sequence<kMaxPlugInClasses>());
    std::vector<platform::com::ObjectMapEntry> entries;
    const auto classes = ThisPlugIn().classes;
    for (std::size_t i = 0; i < classes.size() && i < kMaxPlugInClasses; ++i)
      entries.push_back({&classes[i].clsid, kCreators[i]});
    return entries;
  }();
  return map;
}

// The dual interfaces of the module's classes, for the type library keys.
std::vector<platform::com::InterfaceRegistration> DualInterfaces() {
  std::vector<platform::com::InterfaceRegistration> interfaces;
  for (const PlugInClass& plugInClass : ThisPlugIn().classes)
    interfaces.push_back({plugInClass.dualIid, std::string(plugInClass.dualInterface)});
  return interfaces;
}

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

platform::com::ClassRegistration ClassKeys(const PlugInClass& plugInClass) {
  return {.clsid = plugInClass.clsid,
          .progId = "OrvexLib." + std::string(plugInClass.progIdName),
          .version = 1,
          .description = PlugInString(plugInClass.registrationDescriptionId),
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
  return platform::com::GetClassObject(PlugInModule(), ObjectMap(), clsid, riid, object);
}

HRESULT RegisterPlugInServer() {
  // Announce every class of the object map to the console first, in map
  // order. Without a console in this process the announcement is skipped:
  // the classes are still registered.
  {
    platform::com::ComPtr<IConsoleServices> console;
    if (SUCCEEDED(CoCreateInstance(CLSID_ConsoleServices, nullptr, kConsoleServicesContext,
                                   IID_IConsoleServices, console.PutVoid()))) {
      for (const platform::com::ObjectMapEntry& entry : ObjectMap())
        (void)console->RegisterPlugIn(entry.clsid, 1);
    }
  }
  HRESULT hr = S_OK;
  for (const PlugInClass& plugInClass : ThisPlugIn().classes) {
    hr = platform::com::RegisterClassKeys(ClassKeys(plugInClass));
    if (FAILED(hr))
      return hr;
  }
  const auto interfaces = DualInterfaces();
  return platform::com::RegisterTypeLibKeys(TypeLibKeys(interfaces));
}

HRESULT UnregisterPlugInServer() {
  HRESULT result = S_OK;
  for (const PlugInClass& plugInClass : ThisPlugIn().classes) {
    const HRESULT hr = platform::com::UnregisterClassKeys(ClassKeys(plugInClass));
    if (FAILED(hr) && SUCCEEDED(result))
      result = hr;
  }
  const auto interfaces = DualInterfaces();
  const HRESULT library = platform::com::UnregisterTypeLibKeys(TypeLibKeys(interfaces));
  return FAILED(result) ? result : library;
}

}  // namespace framework
