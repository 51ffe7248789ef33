#include "features/mac_access_control/mac_requests.h"

#include <optional>
#include <string>

#include "framework/conversions/oid_index.h"
#include "framework/switch_access/row_requests.h"

namespace macauth {
namespace {

using framework::InstanceOid;

// Values the switch takes.
constexpr const char* kPortStateEnabled = "1";
constexpr const char* kPortStateDisabled = "2";
constexpr const char* kAdminDisabled = "1";
constexpr const char* kAdminEnabled = "2";
constexpr const char* kMethodLocal = "1";
constexpr const char* kMethodRadius = "2";
constexpr const char* kRowCreateAndGo = "4";
constexpr const char* kRowDestroy = "6";

framework::SetRequest PortStateRequest(const MacOids& oids, const PortStateRow& row) {
  return framework::PortRowRequest(row.port, [&](const std::string& port) -> framework::SetRequest {
    return {framework::IntegerBinding(
        InstanceOid(oids.portStateColumn, port),
        row.state == kPortDisabled ? kPortStateDisabled : kPortStateEnabled)};
  });
}

framework::SetRequest MacEntryRequest(const MacOids& oids, const MacEntryRow& row,
                                      const std::string& index) {
  if (row.action != kActionCreate)
    return {framework::IntegerBinding(InstanceOid(oids.rowStatusColumn, index), kRowDestroy)};
  return {framework::SetBinding{InstanceOid(oids.vlanNameColumn, index), SNMP_VALUE_OCTETS,
                                row.vlanName},
          framework::IntegerBinding(InstanceOid(oids.rowStatusColumn, index), kRowCreateAndGo)};
}

}  // namespace

std::vector<framework::SetRequest> MacRequests(const MacOids& oids, const MacSettings& settings) {
  std::vector<framework::SetRequest> requests;
  for (const PortStateRow& row : settings.ports)
    requests.push_back(PortStateRequest(oids, row));
  requests.push_back(
      {framework::IntegerBinding(std::string(oids.adminState),
                                 settings.adminEnabled ? kAdminEnabled : kAdminDisabled),
       framework::IntegerBinding(std::string(oids.authMethod),
                                 settings.methodRadius ? kMethodRadius : kMethodLocal)});
  // With the RADIUS method the switch does not consult its own database.
  if (settings.methodRadius)
    return requests;
  for (const MacEntryRow& row : settings.macEntries) {
    if (const std::optional<std::string> index = framework::MacIndex(row.mac))
      requests.push_back(MacEntryRequest(oids, row, *index));
  }
  return requests;
}

}  // namespace macauth
