// The console's components for plug-ins, served from a ConsoleData.
//
// While a ConsoleServicesHost lives, ConsoleServices, MapService and
// DeviceListService are creatable by CLSID in this process (class objects
// registered with CoRegisterClassObject), as they are inside the console.
// One host per process at a time.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "console/plugin_interfaces.h"
#include "console/services/console_data.h"

namespace console {

// Where the console remembers announced plug-ins: below HKEY_CURRENT_USER,
// one subkey per CLSID with the DWORD value "Kind".
inline constexpr const char* kPlugInsKey = "Software\\Ambrel\\OrvexNMS\\PlugIns";

struct Announcement {
  CLSID clsid;
  LONG kind;
};

// One call of DeviceListService as a plug-in made it.
struct DeviceListRequest {
  std::string method;  // "GetSubmapDevices" or "QuerySubmapDevices"
  LONG submapId;
};

class ConsoleServicesHost {
 public:
  explicit ConsoleServicesHost(ConsoleData data);
  ~ConsoleServicesHost();
  ConsoleServicesHost(const ConsoleServicesHost&) = delete;
  ConsoleServicesHost& operator=(const ConsoleServicesHost&) = delete;

  // False when the class objects could not be registered.
  bool Registered() const { return registered_; }

  // The data served; changes are seen by the next call of a component.
  void Update(const std::function<void(ConsoleData&)>& change);

  // Every IConsoleServices::RegisterPlugIn call seen, in order.
  std::vector<Announcement> Announcements() const;

  // Every DeviceListService call seen, in order.
  std::vector<DeviceListRequest> DeviceListRequests() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::vector<DWORD> cookies_;
  bool registered_ = false;
};

// CLSIDs of the plug-ins announced to the console, in the registry's order.
std::vector<CLSID> RegisteredPlugIns();

}  // namespace console
