// The plug-in object every feature module exposes: its own dual interface
// with OpenedSubmapID, and the console's IConsolePlugIn.
#pragma once

#include "console/plugin_interfaces.h"
#include "platform/com/module.h"

namespace framework {

// The class's own dual interface (ICTraffic in Mervel and so on; the IID is
// the module's). Its one method has dispatch id 1.
struct IOpenedSubmapDual : IDispatch {
  // Remembers the console's open submap for the module's wizards.
  virtual HRESULT OpenedSubmapID(LONG lSubmapID) = 0;
};

inline constexpr DISPID kDispidOpenedSubmapID = 1;

// Creates a plug-in object of this module answering `riid`.
HRESULT CreatePlugInObject(platform::com::ComModule& module, REFIID riid, void** object);

}  // namespace framework
