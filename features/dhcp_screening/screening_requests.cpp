#include "features/dhcp_screening/screening_requests.h"

#include <string>

#include "framework/conversions/oid_index.h"
#include "framework/conversions/port_list.h"
#include "framework/switch_access/row_requests.h"

namespace wentar {
namespace {

using framework::InstanceOid;

// INTEGER values the switch takes.
constexpr const char* kPortEnabled = "1";
constexpr const char* kPortDisabled = "2";
constexpr const char* kTrapLogEnabled = "1";
constexpr const char* kTrapLogDisabled = "2";
constexpr const char* kRowCreateAndGo = "4";
constexpr const char* kRowDestroy = "6";

// Where the phases end on the bar.
constexpr int kPortPhaseEnd = 60;
constexpr int kDeletionPhaseEnd = 80;
constexpr int kFilterPhaseEnd = framework::kProgressUpper;

framework::SetRequest PortStateRequest(const ScreeningOids& oids, const PortStateRow& row) {
  return framework::PortRowRequest(row.port, [&](const std::string& port) -> framework::SetRequest {
    return {framework::IntegerBinding(InstanceOid(oids.portStateColumn, port),
                                      row.state == kStateEnabled ? kPortEnabled : kPortDisabled)};
  });
}

framework::SetRequest GlobalsRequest(const ScreeningOids& oids, const GlobalState& globals) {
  return {framework::IntegerBinding(
              std::string(oids.trapLogState),
              globals.trapLog == TrapLogState::kEnabled ? kTrapLogEnabled : kTrapLogDisabled),
          framework::IntegerBinding(std::string(oids.suppressDuration),
                                    std::to_string(static_cast<int>(globals.duration)))};
}

// The filter table's index: the server IP's four numbers, then the MAC's six.
std::optional<std::string> FilterIndex(const FilterRow& row) {
  const std::optional<std::string> ip = framework::Ipv4Index(row.serverIp);
  const std::optional<std::string> mac = framework::MacIndex(row.mac);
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
                               FilterPortMap(row.ports)),
      framework::IntegerBinding(InstanceOid(oids.filterRowStatusColumn, *index), kRowCreateAndGo)};
}

// Appends the request of every row whose MAC could index the table.
int AppendFilterRows(std::vector<framework::SetRequest>& requests, const ScreeningOids& oids,
                     const std::vector<FilterRow>& rows,
                     framework::SetRequest (*requestOf)(const ScreeningOids&, const FilterRow&)) {
  int appended = 0;
  for (const FilterRow& row : rows) {
    if (!framework::IsValidMac(row.mac))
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
  for (const PortStateRow& row : edits.ports)
    out.requests.push_back(PortStateRequest(oids, row));
  out.phases.portStates = static_cast<int>(edits.ports.size());
  if (model.writesGlobals) {
    out.requests.push_back(GlobalsRequest(oids, edits.globals));
    out.phases.globals = 1;
  }
  out.phases.deletions =
      AppendFilterRows(out.requests, oids, edits.pendingDeletions, &DeletionRequest);
  out.phases.filters = AppendFilterRows(out.requests, oids, edits.filters, &FilterRequest);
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
