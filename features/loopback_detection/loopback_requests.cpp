#include "features/loopback_detection/loopback_requests.h"

#include "features/loopback_detection/loopback_values.h"
#include "framework/switch_access/row_requests.h"

namespace kastrin {

std::vector<framework::SetRequest> LoopbackRequests(const LoopbackOids& oids,
                                                    std::span<const LoopbackPortRow> rows,
                                                    const GlobalTexts& globals) {
  std::vector<framework::SetRequest> requests;
  for (const LoopbackPortRow& row : rows) {
    requests.push_back(
        framework::PortRowRequest(row.port, [&](const std::string& port) -> framework::SetRequest {
          return {framework::IntegerBinding(framework::InstanceOid(oids.portState, port),
                                            StateValue(row.state))};
        }));
  }
  framework::SetRequest global = {
      framework::IntegerBinding(oids.globalState, StateValue(globals.state)),
      framework::IntegerBinding(oids.interval, GlobalNumberValue(globals.interval))};
  // A model without a mode object gets no mode binding.
  if (!oids.mode.empty())
    global.push_back(framework::IntegerBinding(oids.mode, ModeValue(globals.mode)));
  global.push_back(
      framework::IntegerBinding(oids.recoverTime, GlobalNumberValue(globals.recoverTime)));
  requests.push_back(std::move(global));
  return requests;
}

}  // namespace kastrin
