#include "features/mac_access_control/mac_requests.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/conversions/oid_index.h"
#include "framework/switch_access/row_requests.h"

namespace macauth {
namespace {

using framework::InstanceOid;

// Row status values the switch takes.
constexpr const char* kRowCreateAndGo = "4";
constexpr const char* kRowDestroy = "6";

std::optional<framework::SetRequest> PortStateRequest(const MacOids& oids,
                                                      const PortStateRow& row) {
  return framework::PortCellRequest(row.port, [&](const std::string& port) {
    return framework::RequestOf({framework::NamedCellBinding(
        InstanceOid(oids.portStateColumn, port), row.state, kPortStateNames)});
  });
}

// Nothing for a row that cannot be sent.
std::optional<framework::SetRequest> MacEntryRequest(const MacOids& oids, const MacEntryRow& row) {
  if (!framework::AllSendable({&row.mac, &row.action}))
    return std::nullopt;
  const std::optional<std::string> index = framework::MacIndex(row.mac.text);
  if (!index)
    return std::nullopt;
  if (row.action.text != kActionCreate)
    return framework::SetRequest{
        framework::IntegerBinding(InstanceOid(oids.rowStatusColumn, *index), kRowDestroy)};
  if (!row.vlanName.IsSendable())
    return std::nullopt;
  return framework::RequestOf(
      {framework::OctetsCellBinding(InstanceOid(oids.vlanNameColumn, *index), row.vlanName),
       framework::IntegerBinding(InstanceOid(oids.rowStatusColumn, *index), kRowCreateAndGo)});
}

}  // namespace

MacRequests BuildMacRequests(const MacOids& oids, const MacSettings& settings) {
  MacRequests out;
  for (const PortStateRow& row : settings.ports) {
    if (std::optional<framework::SetRequest> request = PortStateRequest(oids, row)) {
      out.requests.push_back(std::move(*request));
      ++out.portStates;
    }
  }
  if (framework::SetRequest globals = framework::RequestOf(
          {framework::NamedCellBinding(std::string(oids.adminState), settings.admin, kAdminNames),
           framework::NamedCellBinding(std::string(oids.authMethod), settings.method,
                                       kMethodNames)});
      !globals.empty()) {
    out.requests.push_back(std::move(globals));
  }
  // With the RADIUS method the switch does not consult its own database;
  // with a method not known, neither is it known that it does.
  if (!settings.method.IsSendable() || settings.method.text != kMethodLocal)
    return out;
  for (const MacEntryRow& row : settings.macEntries) {
    if (std::optional<framework::SetRequest> request = MacEntryRequest(oids, row))
      out.requests.push_back(std::move(*request));
  }
  return out;
}

}  // namespace macauth
