#include "features/dhcp_screening/screening_requests.h"

#include <string>
#include <utility>

#include "framework/conversions/oid_index.h"
#include "framework/conversions/port_list.h"
#include "framework/switch_access/row_requests.h"

namespace wentar {
namespace {

using framework::InstanceOid;

// Row status values the switch takes.
constexpr const char* kRowCreateAndGo = "4";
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

// The filter table's index: the server IP's four numbers, then the MAC's six.
std::optional<std::string> FilterIndex(const FilterRow& row) {
  const std::optional<std::string> ip = framework::Ipv4Index(row.serverIp.text);
  const std::optional<std::string> mac = framework::MacIndex(row.mac.text);
  if (!ip || !mac)
    return std::nullopt;
  return *ip + "." + *mac;
}

framework::SetRequest DeletionRequest(const ScreeningOids& oids, const FilterRow& row) {
  const std::optional<std::string> index = FilterIndex(row);
  if (!index)
    return {};
  return {framework::IntegerBinding(InstanceOid(oids.filterRowStatusColumn, *index), kRowDestroy)};
}

framework::SetRequest FilterRequest(const ScreeningOids& oids, const FilterRow& row) {
  const std::optional<std::string> index = FilterIndex(row);
  if (!index)
    return {};
  return {
      framework::OctetsBinding(InstanceOid(oids.filterPortMapColumn, *index),
                               FilterPortMap(row.ports.text)),
      framework::IntegerBinding(InstanceOid(oids.filterRowStatusColumn, *index), kRowCreateAndGo)};
}

// A deletion names its entry by server IP and MAC; an entry made again needs
// its ports too.
bool CanDelete(const FilterRow& row) {
  return framework::AllSendable({&row.serverIp, &row.mac});
}
bool CanCreate(const FilterRow& row) {
  return framework::AllSendable({&row.serverIp, &row.mac, &row.ports});
}

// Appends the request of every row `sendable` lets out whose MAC could index
// the table; returns how many.
int AppendFilterRows(std::vector<framework::SetRequest>& requests, const ScreeningOids& oids,
                     const std::vector<FilterRow>& rows, bool (*sendable)(const FilterRow&),
                     framework::SetRequest (*requestOf)(const ScreeningOids&, const FilterRow&)) {
  int appended = 0;
  for (const FilterRow& row : rows) {
    if (!sendable(row) || !framework::IsValidMac(row.mac.text))
      continue;
    requests.push_back(requestOf(oids, row));
    ++appended;
  }
  return appended;
}

}  // namespace

std::array<std::uint8_t, framework::kBitmapBytes4> FilterPortMap(std::string_view portList) {
  // The map holds ports 1-32 whatever the model: the first 8 digits of the
  // bitmap, which a wide model's 16 digits begin with as well.
  std::array<std::uint8_t, framework::kBitmapBytes4> bytes{};
  framework::HexToBytes(framework::PortListToHex(framework::ExpandPortRanges(portList), false),
                        bytes);
  return bytes;
}

ScreeningRequests BuildScreeningRequests(const ScreeningModel& model, const ScreeningEdits& edits) {
  ScreeningRequests out;
  if (!model.HasOids())
    return out;
  const ScreeningOids& oids = *model.oids;
  for (const PortStateRow& row : edits.ports) {
    if (std::optional<framework::SetRequest> request = PortStateRequest(oids, row)) {
      out.requests.push_back(std::move(*request));
      ++out.phases.portStates;
    }
  }
  if (model.writesGlobals) {
    if (framework::SetRequest globals = GlobalsRequest(oids, edits.globals); !globals.empty()) {
      out.requests.push_back(std::move(globals));
      out.phases.globals = 1;
    }
  }
  out.phases.deletions =
      AppendFilterRows(out.requests, oids, edits.pendingDeletions, &CanDelete, &DeletionRequest);
  out.phases.filters =
      AppendFilterRows(out.requests, oids, edits.filters, &CanCreate, &FilterRequest);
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
