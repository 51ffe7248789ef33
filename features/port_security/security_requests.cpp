#include "features/port_security/security_requests.h"

#include <string>

#include "features/port_security/security_values.h"
#include "framework/switch_access/row_requests.h"

namespace velloc {

std::vector<framework::SetRequest> SecurityRequests(const SecurityOids& oids,
                                                    std::span<const PortSecurityRow> rows,
                                                    int trapLogState) {
  using framework::InstanceOid;
  using framework::IntegerBinding;
  std::vector<framework::SetRequest> requests;
  for (const PortSecurityRow& row : rows) {
    requests.push_back(
        framework::PortRowRequest(row.port, [&](const std::string& port) -> framework::SetRequest {
          return {
              IntegerBinding(InstanceOid(oids.adminStateColumn, port),
                             AdminStateValue(row.adminState)),
              IntegerBinding(InstanceOid(oids.maxLearningColumn, port), row.maxLearning),
              IntegerBinding(InstanceOid(oids.lockModeColumn, port), LockModeValue(row.lockMode))};
        }));
  }
  requests.push_back({IntegerBinding(oids.trapLogOid, TrapLogValue(trapLogState))});
  return requests;
}

}  // namespace velloc
