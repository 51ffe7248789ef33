/*
 * Registers plug-in modules by loading each shared library and calling its DllRegisterServer. It
 * then reads back the registered plug-ins as commands and runs them. ListCommands creates each
 * plug-in, asks it for a resource instance and three string IDs, and loads the menu path, menu
 * text and description from that instance. A plug-in that cannot be created or does not answer
 * keeps a failing status and empty texts. RunCommand creates a fresh instance for each run, names
 * the submap through IDispatch, then calls Execute.
 */
#include "console/host/plugin_catalog.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "platform/com/activation.h"
#include "platform/registry/string_value.h"

namespace console {
namespace {

using platform::com::ComPtr;

std::string ProgIdOf(const CLSID& clsid) {
  // Reads the default value of HKEY_CLASSES_ROOT\CLSID\{guid}\ProgID, up to 256 characters; a
  // missing value gives "".
  constexpr DWORD kRoom = 256;
  return platform::registry::ReadStringValue(
             HKEY_CLASSES_ROOT, "CLSID\\" + platform::com::FormatGuid(clsid) + "\\ProgID", nullptr,
             kRoom)
      .value_or(std::string());
}

std::string LoadText(HINSTANCE instance, LONG id) {
  // The zero-filled buffer makes a failed load read as "". LoadStringA cuts longer texts to 1023
  // characters.
  char text[1024] = {};
  LoadStringA(instance, static_cast<UINT>(id), text, sizeof text);
  return text;
}

// IConsolePlugIn getters answer E_NOTIMPL when they have written the value.
bool Answered(HRESULT hr) {
  // Success or E_NOTIMPL counts as an answer; any other failure does not.
  return hr != E_POINTER && (SUCCEEDED(hr) || hr == E_NOTIMPL);
}

}  // namespace

HRESULT RegisterPlugInModule(const std::string& file) {
  // RTLD_NOW resolves every symbol at load, so a module with unresolved symbols fails here as
  // CO_E_DLLNOTFOUND.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return CO_E_DLLNOTFOUND;
  const auto registerServer =
      reinterpret_cast<platform::com::DllRegisterServerFn>(dlsym(module, "DllRegisterServer"));
  // A module without DllRegisterServer reports CO_E_ERRORINDLL.
  const HRESULT result = registerServer ? registerServer() : CO_E_ERRORINDLL;
  dlclose(module);
  return result;
}

std::vector<ModuleRegistration> RegisterPlugInFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  // A missing or unreadable folder sets ec and lists nothing, giving an empty result. Sorting the
  // absolute .so paths fixes the registration order by name.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".so") {
      files.push_back(fs::absolute(entry.path()).string());
    }
  }
  std::sort(files.begin(), files.end());

  std::vector<ModuleRegistration> results;
  for (const auto& file : files)
    results.push_back({file, RegisterPlugInModule(file)});
  return results;
}

std::vector<PlugInCommand> ListCommands() {
  std::vector<PlugInCommand> commands;
  for (const CLSID& clsid : RegisteredPlugIns()) {
    PlugInCommand command{.clsid = clsid, .progId = ProgIdOf(clsid)};
    ComPtr<IConsolePlugIn> plugIn;
    command.status = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IConsolePlugIn,
                                      plugIn.PutVoid());
    if (SUCCEEDED(command.status)) {
      HINSTANCE instance = nullptr;
      LONG path = 0, text = 0, description = 0;
      // The getters are asked in order and stop at the first that does not answer. Such a command
      // gets E_FAIL and keeps empty texts.
      if (Answered(plugIn->GetResourceInstance(&instance)) &&
          Answered(plugIn->GetMenuPathId(&path)) && Answered(plugIn->GetMenuTextId(&text)) &&
          Answered(plugIn->GetDescriptionId(&description))) {
        command.menuPath = LoadText(instance, path);
        command.menuText = LoadText(instance, text);
        command.description = LoadText(instance, description);
      } else {
        command.status = E_FAIL;
      }
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

HRESULT RunCommand(const CLSID& clsid, LONG openedSubmapId) {
  ComPtr<IConsolePlugIn> plugIn;
  if (const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IConsolePlugIn,
                                          plugIn.PutVoid());
      FAILED(hr)) {
    return hr;
  }
  // The console names the opened submap through the dispatch interface.
  ComPtr<IDispatch> dual;
  // A plug-in without IDispatch or without OpenedSubmapID still runs; the result of Invoke is
  // ignored.
  if (SUCCEEDED(plugIn->QueryInterface(IID_IDispatch, dual.PutVoid()))) {
    const char* name = "OpenedSubmapID";
    DISPID id = DISPID_UNKNOWN;
    if (SUCCEEDED(dual->GetIDsOfNames(IID_NULL, &name, 1, 0, &id))) {
      VARIANT argument;
      argument.vt = VT_I4;
      argument.lVal = openedSubmapId;
      // The submap goes as one positional VT_I4 argument, with no named arguments.
      DISPPARAMS params{&argument, nullptr, 1, 0};
      (void)dual->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
  }
  return plugIn->Execute(0);
}

std::string MenuCaption(std::string_view text) {
  std::string caption;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "&File" gives "File", "A&&B" gives "A&B", and a trailing "&" is dropped: "Save&" gives
    // "Save".
    if (text[i] == '&' && ++i == text.size())
      break;  // "&x" shows x; "&&" shows "&"
    caption += text[i];
  }
  return caption;
}

}  // namespace console
