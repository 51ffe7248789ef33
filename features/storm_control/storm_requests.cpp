/*
 * Builds the SetRequests the storm page sends: each port row becomes one request whose OIDs are
 * the column OIDs followed by that row's port, and the trap setting becomes at most one request.
 * StormPortRequests passes the rows, the StormRow::port member and a callback to
 * framework::PortCellRequests, and the callback builds one row's bindings through
 * StormRowBindings. The three flag bindings come only from a type text that StormTypeFlags knows,
 * so an unnamed type leaves the switch's own flags in place.
 */
#include "features/storm_control/storm_requests.h"

#include <string>

#include "framework/switch_access/row_requests.h"

namespace ondrel {

namespace {

// The bindings of one port row (StormPortRequests).
framework::SetRequest StormRowBindings(const StormModel& model, const StormRow& row,
                                       const std::string& port) {
  // Gives the OID of a column's cell for this row, with the port as the instance: port "7" on the
  // action column gives the action column OID followed by .7.
  const auto at = [&](StormColumn column) {
    return framework::InstanceOid(StormColumnOid(column), port);
  };
  // The three flags go together, from a type the page names.
  std::optional<framework::SetBinding> broadcast;
  std::optional<framework::SetBinding> multicast;
  std::optional<framework::SetBinding> unknownUnicast;
  // Only a sendable type cell is looked up. A text StormTypeFlags does not know, such as
  // kUnnamedTypeText, also gives no flags, so all three bindings stay unset together.
  const std::optional<StormFlags> flags =
      row.type.IsSendable() ? StormTypeFlags(row.type.text) : std::nullopt;
  if (flags) {
    broadcast =
        framework::IntegerBinding(at(StormColumn::kBroadcast), std::string(flags->broadcast));
    multicast =
        framework::IntegerBinding(at(StormColumn::kMulticast), std::string(flags->multicast));
    unknownUnicast = framework::IntegerBinding(at(StormColumn::kUnknownUnicast),
                                               std::string(flags->unknownUnicast));
  }
  // The order here is the order on the wire: the flags, the action, the threshold in the model's
  // column (.10 on KRT4210, .2 on KVN4520), the count down, then the interval. Unset bindings add
  // nothing, so a row with an unnamed type gives four bindings that start at the action.
  return framework::RequestOf(
      {broadcast, multicast, unknownUnicast,
       framework::NamedCellBinding(at(StormColumn::kAction), row.action, ActionNames()),
       framework::IntegerCellBinding(at(model.thresholdColumn), row.threshold),
       framework::IntegerCellBinding(at(StormColumn::kCountDown), row.countDown),
       framework::IntegerCellBinding(at(StormColumn::kInterval), row.interval)});
}

}  // namespace

std::vector<framework::SetRequest> StormPortRequests(const StormModel& model,
                                                     std::span<const StormRow> rows) {
  return framework::PortCellRequests(rows, &StormRow::port,
                                     [&](const StormRow& row, const std::string& port) {
                                       return StormRowBindings(model, row, port);
                                     });
}

// A trap cell that was neither read nor chosen, or that names no TrapSettingNames entry, gives no
// binding, and then no request is returned rather than an empty one.
std::optional<framework::SetRequest> TrapSettingRequest(const framework::Cell& trap) {
  return framework::RequestIfAny(
      {framework::NamedCellBinding(std::string(kTrapSettingOid), trap, TrapSettingNames())});
}

}  // namespace ondrel
