// Module-wide state and services of a plug-in module.
#pragma once

#include "console/plugin_interfaces.h"
#include "framework/plugin/plugin_identity.h"
#include "platform/com/module.h"

// The submap the console last said is open; the module row's
// initialOpenedSubmapId when the module loads. Written by OpenedSubmapID,
// read by the wizards on the console's thread.
extern LONG g_lOpenedSubmapID;

namespace framework {

// The module's COM lock count and object map.
platform::com::ComModule& PlugInModule();

// The module's resource instance: its string tables and dialog templates.
HINSTANCE PlugInResourceInstance();

// A string of the module's string table; empty when it has none.
std::string PlugInString(UINT id);

// Path of the module's .so file.
std::string PlugInModulePath();

HRESULT GetPlugInClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT RegisterPlugInServer();
HRESULT UnregisterPlugInServer();

}  // namespace framework
