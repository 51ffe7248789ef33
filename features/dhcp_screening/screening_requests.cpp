#include "features/dhcp_screening/screening_requests.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/conversions/oid_index.h"
#include "framework/switch_access/port_map_cells.h"
#include "framework/switch_access/row_requests.h"

namespace wentar {
namespace {

using framework::InstanceOid;

// The row status value that destroys a row.
constexpr const char* kRowDestroy = "6";

// Where the phases end on the bar.
constexpr int kPortPhaseEnd = 60;
constexpr int kDeletionPhaseEnd = 80;
constexpr int kFilterPhaseEnd = framework::kProgressUpper;

std::optional<framework::SetRequest> PortStateRequest(const ScreeningOids& oids,
                                                      const PortStateRow& row) {
  return framework::PortCellRequest(row.port, [&](const std::string& port) {
    return framework::RequestOf({framework::NamedCellBinding(
        InstanceOid(oids.portStateColumn, port), row.state, kPortStateNames)});
  });
}

framework::SetRequest GlobalsRequest(const ScreeningOids& oids, const GlobalState& globals) {
  return framework::RequestOf(
      {framework::NamedCellBinding(std::string(oids.trapLogState), globals.trapLog, kTrapLogNames),
       framework::NamedCellBinding(std::string(oids.suppressDuration), globals.duration,
                                   kDurationNames)});
}

// The filter table's index: the server IP's four numbers, then the MAC's six;
// for a row read from the switch, the index it was read under.
std::optional<std::string> FilterIndex(const FilterRow& row) {
  if (!row.readIndex.empty())
    return row.readIndex;
  const std::optional<std::string> ip = framework::Ipv4Index(row.serverIp.text);
  const std::optional<std::string> mac = framework::MacIndex(row.mac.text);
  if (!ip || !mac)
    return std::nullopt;
  return *ip + "." + *mac;
}

// A filter named by its server and its client, should a switch have it
// withheld or not be sent its deletion.
std::vector<std::string> FilterName(const FilterRow& row) {
  return {row.serverIp.text, framework::NormalizedMac(row.mac.text)};
}

// The entry's row status destroy (framework::CreatedRowDeletion: an entry
// read to every switch, one the person added to those it went to).
framework::AddressedRequest DeletionRequest(const ScreeningOids& oids, const FilterRow& row) {
  const std::optional<std::string> index = FilterIndex(row);
  framework::SetRequest destroy;
  if (index) {
    destroy = {
        framework::IntegerBinding(InstanceOid(oids.filterRowStatusColumn, *index), kRowDestroy)};
  }
  return framework::CreatedRowDeletion(!row.readIndex.empty(), std::move(destroy), row.carriedTo,
                                       FilterName(row));
}

// The entry's port map, at the entry's index (framework::PortMapCellBinding:
// as read, in the width it was read in, or in kFilterPortMapBytes for an
// entry made on the page). CanCreate lets out only maps that can be sent.
framework::SetBinding PortMapBinding(const ScreeningOids& oids, const std::string& index,
                                     const FilterRow& row) {
  return *framework::PortMapCellBinding(InstanceOid(oids.filterPortMapColumn, index), row.ports,
                                        kFilterPortMapBytes);
}

// The requests of one entry, at `position` in the list
// (framework::CreatedRowRequests): the entry made of its port map, compared
// as the ports it names; an entry read whose ports the person set gets, on
// the switch read, its port map alone.
std::vector<framework::AddressedRequest> FilterRequests(const ScreeningOids& oids,
                                                        const FilterRow& row,
                                                        std::size_t position) {
  const std::optional<std::string> index = FilterIndex(row);
  if (!index)
    return {framework::RequestToSwitches{}};
  framework::CreatedRow created{
      .statusOid = InstanceOid(oids.filterRowStatusColumn, *index),
      .columns = {framework::CreatedColumnOf(PortMapBinding(oids, *index, row),
                                             framework::CreatedValue::kPortMap)}};
  std::optional<framework::SetRequest> changes;
  if (row.ports.state == framework::CellState::kSet)
    changes = framework::SetRequest{PortMapBinding(oids, *index, row)};
  return framework::CreatedRowRequests(
      {.row = std::move(created),
       .from = framework::ListedRowFrom(!row.readIndex.empty(), row.destroySent, position,
                                        std::move(changes)),
       .name = FilterName(row)});
}

// A deletion names its entry by server IP and MAC; an entry made again needs
// its ports too.
bool CanDelete(const FilterRow& row) {
  return framework::AllSendable({&row.serverIp, &row.mac});
}
bool CanCreate(const FilterRow& row) {
  return framework::AllSendable({&row.serverIp, &row.mac, &row.ports}) &&
         framework::PortMapCellBinding({}, row.ports, kFilterPortMapBytes).has_value();
}

// The positions in `rows` of those `sendable` lets out whose MAC could
// index the table.
std::vector<std::size_t> SendableRows(const std::vector<FilterRow>& rows,
                                      bool (*sendable)(const FilterRow&)) {
  std::vector<std::size_t> sent;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (sendable(rows[i]) && framework::IsValidMac(rows[i].mac.text))
      sent.push_back(i);
  }
  return sent;
}

}  // namespace

ScreeningRequests BuildScreeningRequests(const ScreeningModel& model, const ScreeningEdits& edits) {
  ScreeningRequests out;
  if (!model.HasOids())
    return out;
  const ScreeningOids& oids = *model.oids;
  const auto toEverySwitch = [&out](framework::SetRequest request) {
    out.requests.emplace_back(framework::RequestToSwitches{.request = std::move(request)});
  };
  for (const PortStateRow& row : edits.ports) {
    if (std::optional<framework::SetRequest> request = PortStateRequest(oids, row)) {
      toEverySwitch(std::move(*request));
      ++out.phases.portStates;
    }
  }
  if (model.writesGlobals) {
    if (framework::SetRequest globals = GlobalsRequest(oids, edits.globals); !globals.empty()) {
      toEverySwitch(std::move(globals));
      out.phases.globals = 1;
    }
  }
  for (const std::size_t row : SendableRows(edits.pendingDeletions, &CanDelete)) {
    out.requests.push_back(DeletionRequest(oids, edits.pendingDeletions[row]));
    ++out.phases.deletions;
  }
  for (const std::size_t row : SendableRows(edits.filters, &CanCreate)) {
    for (framework::AddressedRequest& request : FilterRequests(oids, edits.filters[row], row)) {
      out.requests.push_back(std::move(request));
      ++out.phases.filters;
    }
  }
  return out;
}

std::optional<int> PhasedProgress(const ApplyPhases& phases, int sent) {
  const int firstPhase = phases.portStates + phases.globals;
  const int deletionsDone = firstPhase + phases.deletions;
  const int total = deletionsDone + phases.filters;
  if (sent >= total)
    return kFilterPhaseEnd;
  // Each branch below is reached only when its phase has requests left.
  if (sent >= deletionsDone) {
    return kDeletionPhaseEnd +
           (kFilterPhaseEnd - kDeletionPhaseEnd) * (sent - deletionsDone) / phases.filters;
  }
  if (sent >= phases.portStates) {
    // The port states are done; the globals may still be on their way.
    if (sent <= firstPhase)
      return kPortPhaseEnd;
    return kPortPhaseEnd +
           (kDeletionPhaseEnd - kPortPhaseEnd) * (sent - firstPhase) / phases.deletions;
  }
  return kPortPhaseEnd * sent / phases.portStates;
}

framework::ApplyProgressRule PhasedProgressRule(const ApplyPhases& phases) {
  return [phases](int, int sent, int, int) { return PhasedProgress(phases, sent); };
}

}  // namespace wentar
