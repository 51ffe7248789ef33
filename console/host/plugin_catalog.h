// What the console host does with plug-in modules: register every module of
// a folder, list the commands of the registered plug-ins with their menu
// texts, and run one.
#pragma once

#include <string>
#include <vector>

#include "console/plugin_interfaces.h"
#include "console/services/console_services.h"

namespace console {

struct ModuleRegistration {
  std::string file;  // the module's path
  HRESULT result;    // what its DllRegisterServer returned, or why it was not called
};

// Loads the module at `file`, calls its DllRegisterServer and unloads it
// again. CO_E_ERRORINDLL for a module without that export; CO_E_DLLNOTFOUND
// for one that cannot be loaded.
[[nodiscard]] HRESULT RegisterPlugInModule(const std::string& file);

// RegisterPlugInModule for every "*.so" of `folder`, in name order.
std::vector<ModuleRegistration> RegisterPlugInFolder(const std::string& folder);

struct PlugInCommand {
  CLSID clsid;
  std::string progId;    // versioned ProgID from the class's registration
  std::string menuPath;  // texts from the plug-in's string table
  std::string menuText;
  std::string description;
  HRESULT status = S_OK;  // failure to create or ask the plug-in
};

// The commands of every plug-in announced to the console. The plug-in object
// is created by CLSID and asked for its resource instance and string ids.
std::vector<PlugInCommand> ListCommands();

// Creates the plug-in, tells it the opened submap and runs its command.
HRESULT RunCommand(const CLSID& clsid, LONG openedSubmapId);

// A menu text as shown: "&" marks removed ("&&" stays one "&").
std::string MenuCaption(std::string_view text);

}  // namespace console
