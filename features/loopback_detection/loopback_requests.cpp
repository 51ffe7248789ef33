/*
 * Builds the SET requests of the loopback page from the model's object names and the cells the
 * page holds. It makes one request per port row through the framework's port-cell helper, then at
 * most one request for the global settings.
 */
#include "features/loopback_detection/loopback_requests.h"

#include <string>

#include "features/loopback_detection/loopback_values.h"
#include "framework/switch_access/row_requests.h"

namespace kastrin {
namespace {

// A global number goes out as the number the range check read.
std::optional<framework::SetBinding> NumberBinding(const std::string& oid,
                                                   const framework::Cell& cell) {
  // A cell that was neither read nor set adds no binding.
  if (!cell.IsSendable())
    return std::nullopt;
  // The text is re-read by its leading digits, so "12x" goes out as 12.
  return framework::IntegerBinding(oid, GlobalNumberValue(cell.text));
}

}  // namespace

std::vector<framework::SetRequest> LoopbackPortRequests(const LoopbackOids& oids,
                                                        std::span<const LoopbackPortRow> rows) {
  return framework::PortCellRequests(
      rows, &LoopbackPortRow::port, [&](const LoopbackPortRow& row, const std::string& port) {
        return framework::RequestOf({framework::NamedCellBinding(
            framework::InstanceOid(oids.portState, port), row.state, StateNames())});
      });
}

std::optional<framework::SetRequest> GlobalRequest(const LoopbackOids& oids,
                                                   const GlobalCells& globals) {
  std::optional<framework::SetBinding> mode;
  // A model without a mode object gets no mode binding.
  if (!oids.mode.empty())
    mode = framework::NamedCellBinding(oids.mode, globals.mode, ModeNames());
  // Bindings go out in the order state, interval, mode, recover time. The optional mode stays
  // empty when the model has no mode object.
  return framework::RequestIfAny(
      {framework::NamedCellBinding(oids.globalState, globals.state, StateNames()),
       NumberBinding(oids.interval, globals.interval), mode,
       NumberBinding(oids.recoverTime, globals.recoverTime)});
}

}  // namespace kastrin
