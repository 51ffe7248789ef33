#include "features/mac_access_control/mac_requests.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/conversions/oid_index.h"
#include "framework/switch_access/row_requests.h"

namespace macauth {
namespace {

using framework::InstanceOid;

// The row status value that destroys a row.
constexpr const char* kRowDestroy = "6";

std::optional<framework::SetRequest> PortStateRequest(const MacOids& oids,
                                                      const PortStateRow& row) {
  return framework::PortCellRequest(row.port, [&](const std::string& port) {
    return framework::RequestOf({framework::NamedCellBinding(
        InstanceOid(oids.portStateColumn, port), row.state, kPortStateNames)});
  });
}

// The requests of one MAC-list row, at `position` in the list; none for a
// row that cannot be sent.
std::vector<framework::AddressedRequest> MacEntryRequests(const MacOids& oids,
                                                          const MacEntryRow& row,
                                                          std::size_t position) {
  if (!framework::AllSendable({&row.mac, &row.action}))
    return {};
  const bool read = !row.readIndex.empty();
  const std::optional<std::string> index =
      read ? std::optional(row.readIndex) : framework::MacIndex(row.mac.text);
  if (!index)
    return {};
  // Named by its MAC, should a switch have it withheld or not be sent its
  // deletion.
  std::vector<std::string> name = {framework::NormalizedMac(row.mac.text)};
  if (row.action.text != kActionCreate) {
    return {framework::CreatedRowDeletion(
        read, {framework::IntegerBinding(InstanceOid(oids.rowStatusColumn, *index), kRowDestroy)},
        row.carriedTo, std::move(name))};
  }
  if (!row.vlanName.IsSendable())
    return {};
  const framework::SetBinding vlanName =
      *framework::OctetsCellBinding(InstanceOid(oids.vlanNameColumn, *index), row.vlanName);
  std::optional<framework::SetRequest> changes;
  if (row.vlanName.state == framework::CellState::kSet)
    changes = framework::SetRequest{vlanName};
  // The entry made of its VLAN name, compared as a name.
  return framework::CreatedRowRequests(
      {.row = {.statusOid = InstanceOid(oids.rowStatusColumn, *index),
               .columns = {framework::CreatedColumnOf(vlanName, framework::CreatedValue::kName)}},
       .from = framework::ListedRowFrom(read, row.destroySent, position, std::move(changes)),
       .name = std::move(name)});
}

}  // namespace

MacRequests BuildMacRequests(const MacOids& oids, const MacSettings& settings) {
  MacRequests out;
  const auto toEverySwitch = [&out](framework::SetRequest request) {
    out.requests.emplace_back(framework::RequestToSwitches{.request = std::move(request)});
  };
  for (const PortStateRow& row : settings.ports) {
    if (std::optional<framework::SetRequest> request = PortStateRequest(oids, row)) {
      toEverySwitch(std::move(*request));
      ++out.portStates;
    }
  }
  if (framework::SetRequest globals = framework::RequestOf(
          {framework::NamedCellBinding(std::string(oids.adminState), settings.admin, kAdminNames),
           framework::NamedCellBinding(std::string(oids.authMethod), settings.method,
                                       kMethodNames)});
      !globals.empty()) {
    toEverySwitch(std::move(globals));
  }
  // With the RADIUS method the switch does not consult its own database;
  // with a method not known, neither is it known that it does.
  if (!settings.method.IsSendable() || settings.method.text != kMethodLocal)
    return out;
  for (std::size_t row = 0; row < settings.macEntries.size(); ++row) {
    const MacEntryRow& entry = settings.macEntries[row];
    std::vector<framework::AddressedRequest> requests = MacEntryRequests(oids, entry, row);
    if (!requests.empty() && entry.action.text != kActionCreate)
      out.destroyed.push_back(row);
    for (framework::AddressedRequest& request : requests)
      out.requests.push_back(std::move(request));
  }
  return out;
}

}  // namespace macauth
