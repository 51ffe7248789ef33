/*
 * Builds the SET requests Apply sends. PortCellRequests takes each row's port cell as the instance
 * index, and the lambda binds admin state, maximum learning and lock mode under that index. The
 * trap/log request is one named binding, returned only when RequestIfAny finds something to send.
 */
#include "features/port_security/security_requests.h"

#include <string>

#include "features/port_security/security_values.h"
#include "framework/switch_access/row_requests.h"

namespace velloc {

std::vector<framework::SetRequest> SecurityPortRequests(const SecurityOids& oids,
                                                        std::span<const PortSecurityRow> rows) {
  using framework::InstanceOid;
  return framework::PortCellRequests(
      rows, &PortSecurityRow::port, [&](const PortSecurityRow& row, const std::string& port) {
        // The bindings go out in this order: admin state (.4), maximum learning (.2), lock mode
        // (.3). For port 4 the switch receives entry.4.4, entry.2.4 and entry.3.4, in that
        // sequence.
        return framework::RequestOf(
            {framework::NamedCellBinding(InstanceOid(oids.adminStateColumn, port), row.adminState,
                                         AdminStateNames()),
             framework::IntegerCellBinding(InstanceOid(oids.maxLearningColumn, port),
                                           row.maxLearning),
             framework::NamedCellBinding(InstanceOid(oids.lockModeColumn, port), row.lockMode,
                                         LockModeNames())});
      });
}

std::optional<framework::SetRequest> TrapLogRequest(const SecurityOids& oids,
                                                    const framework::Cell& trapLog) {
  // This yields nullopt when the binding has nothing to write, for example a state that was
  // neither read nor chosen.
  return framework::RequestIfAny(
      {framework::NamedCellBinding(oids.trapLogOid, trapLog, TrapLogNames())});
}

}  // namespace velloc
