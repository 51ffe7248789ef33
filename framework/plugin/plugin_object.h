// The plug-in objects a module exposes, one class per row of its object map:
// the class's own dual interface (with OpenedSubmapID, or without a method
// of its own), the console's IConsolePlugIn and, for the classes that answer
// it, IConsolePlugInAux.
#pragma once

#include <cstddef>

#include "console/plugin_interfaces.h"
#include "framework/plugin/plugin_identity.h"
#include "platform/com/module.h"

namespace framework {

// A class's dual interface when it has no method of its own.
struct IPlugInDual : IDispatch {};

// A class's dual interface with its one method, dispatch id 1 (ICTraffic
// in Mervel and so on; the IID is the class's).
struct IOpenedSubmapDual : IPlugInDual {
  // Remembers the console's open submap for the module's wizards.
  virtual HRESULT OpenedSubmapID(LONG lSubmapID) = 0;
};

inline constexpr DISPID kDispidOpenedSubmapID = 1;

// Creates an object of `plugInClass`, answering `riid`. `plugInClass` must
// outlive the object (module rows are static data).
HRESULT CreatePlugInObject(const PlugInClass& plugInClass, platform::com::ComModule& module,
                           REFIID riid, void** object);

// The creator of the module's class number `Index` (ThisPlugIn().classes),
// in the shape an object map takes.
template <std::size_t Index>
HRESULT CreatePlugInClassObject(platform::com::ComModule& module, REFIID riid, void** object) {
  return CreatePlugInObject(ThisPlugIn().classes[Index], module, riid, object);
}

}  // namespace framework
