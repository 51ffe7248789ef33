// The plug-ins' calls of the console's components: the map request, a
// submap's device list and the device selected in the console. Each call
// creates the component it needs and releases it before returning.
//
// Called on the console's (UI) thread.
#pragma once

#include <optional>
#include <string>

#include "console/plugin_interfaces.h"
#include "platform/xml/dom.h"

namespace framework {

struct MapRequest {
  enum class Outcome {
    kDocument,      // `document` may be read (map status 0 or 1)
    kFailedStatus,  // the map service reported `status`; `errorText` is the console's text for it
    kNoConsole,     // ConsoleServices or MapService could not be created
  };
  Outcome outcome = Outcome::kNoConsole;
  platform::com::ComPtr<IXMLDOMDocument> document;
  LONG status = 0;
  std::string errorText;
};

// The map request: the console's current id, the map document for it, then
// the map status, on one MapService object.
[[nodiscard]] MapRequest RequestConsoleMap();

// How a device page asks for a submap's devices.
enum class DeviceListCall {
  kGetSubmapDevices,
  kQuerySubmapDevices,
};

// The device-list document of `submapId`; null when DeviceListService cannot
// be created or its call fails (the page then shows no devices).
[[nodiscard]] platform::com::ComPtr<IXMLDOMDocument> RequestDeviceList(LONG submapId,
                                                                       DeviceListCall call);

// The address of the device selected in the console; nothing when the console
// reports none or cannot be asked.
[[nodiscard]] std::optional<std::string> RequestSelectedDeviceIp();

}  // namespace framework
