/*
 * Wraps the console's COM components for the plug-ins: each request creates its component with
 * CoCreateInstance, makes its calls, and lets the ComPtr release it on return. A failed creation
 * or call gives an empty result instead of an error: the kNoConsole outcome, a null document or no
 * address.
 */
#include "framework/console_calls/console_calls.h"

#include "platform/com/activation.h"

namespace framework {
namespace {

using platform::com::ComPtr;

// The map statuses under which the document may be read.
constexpr LONG kMapStatusOk = 0;
constexpr LONG kMapStatusOkToo = 1;
// What GetCurrentId is preset to, and stays when the console does not answer.
constexpr LONG kNoCurrentId = -1;

// Resets the pointer after a failed CoCreateInstance, so callers see null whenever creation failed
// and can test it as a boolean.
template <class Interface>
ComPtr<Interface> Create(REFCLSID clsid, DWORD context) {
  ComPtr<Interface> created;
  if (FAILED(CoCreateInstance(clsid, nullptr, context, InterfaceId<Interface>::value,
                              created.PutVoid()))) {
    created.Reset();
  }
  return created;
}

}  // namespace

MapRequest RequestConsoleMap() {
  MapRequest request;
  const auto console = Create<IConsoleServices>(CLSID_ConsoleServices, kConsoleServicesContext);
  if (!console)
    return request;
  const auto map = Create<IMapService>(CLSID_MapService, kMapServiceContext);
  if (!map)
    return request;

  // If GetCurrentId fails, kNoCurrentId is still passed to GetMapXml.
  LONG currentId = kNoCurrentId;
  (void)console->GetCurrentId(&currentId);
  // The document's result is not looked at: the status says whether it holds a map.
  (void)map->GetMapXml(request.document.Put(), currentId);
  // With status preset to 0, a failed GetStatus counts as kMapStatusOk, and the document is
  // returned.
  request.status = 0;
  (void)map->GetStatus(&request.status);
  if (request.status == kMapStatusOk || request.status == kMapStatusOkToo) {
    request.outcome = MapRequest::Outcome::kDocument;
    return request;
  }
  request.outcome = MapRequest::Outcome::kFailedStatus;
  // On any other status the document is dropped, and the console is asked for that status's error
  // text.
  request.document.Reset();
  (void)console->GetErrorText(request.status, &request.errorText);
  return request;
}

ComPtr<IXMLDOMDocument> RequestDeviceList(LONG submapId, DeviceListCall call) {
  ComPtr<IXMLDOMDocument> document;
  const auto devices =
      Create<IDeviceListService>(CLSID_DeviceListService, kDeviceListServiceContext);
  if (!devices)
    return document;
  const HRESULT hr = call == DeviceListCall::kGetSubmapDevices
                         ? devices->GetSubmapDevices(submapId, document.Put())
                         : devices->QuerySubmapDevices(submapId, document.Put());
  if (FAILED(hr))
    document.Reset();
  return document;
}

std::optional<std::string> RequestSelectedDeviceIp() {
  const auto console = Create<IConsoleServices>(CLSID_ConsoleServices, kConsoleServicesContext);
  if (!console)
    return std::nullopt;
  std::string ip;
  LONG found = 0;
  // A successful call with found left at zero still means no device is selected.
  if (FAILED(console->GetSelectedDeviceIp(&ip, &found)) || found == 0)
    return std::nullopt;
  return ip;
}

}  // namespace framework
