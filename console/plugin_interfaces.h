// The interfaces the console defines for its plug-ins: IConsolePlugIn, which
// every plug-in object implements, and the three console components the
// plug-ins call (ConsoleServices, MapService, DeviceListService).
//
// Methods are listed in the console's order. On the console's own platform
// they sit at fixed method positions (QueryInterface counting as 0); the
// positions are noted for reference.
#pragma once

#include <array>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/resources/resources.h"

struct IXMLDOMDocument;

inline constexpr IID IID_IConsolePlugIn =
    platform::com::MakeGuid("{471CC634-C18C-41E5-90A8-13B87041E880}");
// The console's type library, which describes IConsolePlugIn.
inline constexpr GUID LIBID_ConsoleLib =
    platform::com::MakeGuid("{5C491392-0412-47BB-83DB-850B55A0D854}");

struct IConsolePlugIn : IDispatch {
  virtual HRESULT GetResourceInstance(HINSTANCE* instance) = 0;
  virtual HRESULT GetMenuPathId(LONG* id) = 0;
  virtual HRESULT GetMenuTextId(LONG* id) = 0;
  virtual HRESULT GetDescriptionId(LONG* id) = 0;
  virtual HRESULT Reserved1(LONG value, LONG* out) = 0;
  virtual HRESULT Reserved2(LONG first, LONG second, LONG* out) = 0;
  // Runs the command; returns when it is done.
  virtual HRESULT Execute(LONG value) = 0;
  virtual HRESULT GetToolbarMenuTextId(LONG* id) = 0;
  virtual HRESULT GetToolbarNameId(LONG* id) = 0;
};

template <>
struct InterfaceId<IConsolePlugIn> {
  static constexpr const IID& value = IID_IConsolePlugIn;
};

// A second console interface that some plug-in classes answer besides
// IConsolePlugIn, described by the same type library. The console gives its
// one method two numbers; a plug-in that has nothing to do with them answers
// E_NOTIMPL without looking at them.
inline constexpr IID IID_IConsolePlugInAux =
    platform::com::MakeGuid("{CEA7F7FB-77C3-4C32-A4C3-39F71CAF5FA1}");

struct IConsolePlugInAux : IDispatch {
  virtual HRESULT AuxReserved(LONG first, LONG second) = 0;
};

template <>
struct InterfaceId<IConsolePlugInAux> {
  static constexpr const IID& value = IID_IConsolePlugInAux;
};

// Dispatch ids of IConsolePlugIn as the console's type library numbers them.
namespace console::dispid {
inline constexpr DISPID kGetResourceInstance = 1;
inline constexpr DISPID kGetMenuPathId = 2;
inline constexpr DISPID kGetMenuTextId = 3;
inline constexpr DISPID kGetDescriptionId = 4;
inline constexpr DISPID kReserved1 = 5;
inline constexpr DISPID kReserved2 = 6;
inline constexpr DISPID kExecute = 7;
inline constexpr DISPID kGetToolbarMenuTextId = 8;
inline constexpr DISPID kGetToolbarNameId = 9;
// IConsolePlugInAux's one method.
inline constexpr DISPID kAuxReserved = 1;
}  // namespace console::dispid

inline constexpr CLSID CLSID_ConsoleServices =
    platform::com::MakeGuid("{55BFDBEE-203B-43A6-A065-8AED8675E329}");
inline constexpr IID IID_IConsoleServices =
    platform::com::MakeGuid("{E245C4FB-537A-4E22-BD79-EDF3C35E6C45}");
inline constexpr CLSID CLSID_MapService =
    platform::com::MakeGuid("{804185B6-4797-4D9F-8DCB-82E3D48BDFD8}");
inline constexpr IID IID_IMapService =
    platform::com::MakeGuid("{8451B77E-3D91-405E-B4D2-EFEDB30A8B01}");
inline constexpr CLSID CLSID_DeviceListService =
    platform::com::MakeGuid("{4524F038-C488-46B2-8587-BF3F3AD4A696}");
inline constexpr IID IID_IDeviceListService =
    platform::com::MakeGuid("{C1EB5D43-D232-43E3-B790-3F82B4882431}");

// Creation contexts the plug-ins use for the components.
inline constexpr DWORD kConsoleServicesContext = 0x17;
inline constexpr DWORD kMapServiceContext = 0x17;
inline constexpr DWORD kDeviceListServiceContext = 0x1;  // in-process only

struct IConsoleServices : IUnknown {
  // Position 7. Announces a plug-in class; `kind` is 1 for a command plug-in.
  virtual HRESULT RegisterPlugIn(const CLSID* clsid, LONG kind) = 0;
  // Position 15. The context id to pass to IMapService::GetMapXml.
  virtual HRESULT GetCurrentId(LONG* id) = 0;
  // Position 21. The console's text for a map status code.
  virtual HRESULT GetErrorText(LONG status, std::string* text) = 0;
  // Position 32. The IP of the device selected in the console; `found` is 0
  // when no device is selected (the text is then left alone).
  virtual HRESULT GetSelectedDeviceIp(std::string* ip, LONG* found) = 0;
};

struct IMapService : IUnknown {
  // Position 8. The map document for a context id.
  virtual HRESULT GetMapXml(IXMLDOMDocument** document, LONG id) = 0;
  // Position 11. 0 or 1 when the last document may be read; otherwise an
  // error code for IConsoleServices::GetErrorText.
  virtual HRESULT GetStatus(LONG* status) = 0;
};

struct IDeviceListService : IUnknown {
  // Position 9. The device-list document of a submap.
  virtual HRESULT QuerySubmapDevices(LONG submapId, IXMLDOMDocument** document) = 0;
  // Position 34. Same as QuerySubmapDevices.
  virtual HRESULT GetSubmapDevices(LONG submapId, IXMLDOMDocument** document) = 0;
};

template <>
struct InterfaceId<IConsoleServices> {
  static constexpr const IID& value = IID_IConsoleServices;
};
template <>
struct InterfaceId<IMapService> {
  static constexpr const IID& value = IID_IMapService;
};
template <>
struct InterfaceId<IDeviceListService> {
  static constexpr const IID& value = IID_IDeviceListService;
};
