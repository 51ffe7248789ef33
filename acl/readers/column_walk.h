// The walk both ACL reader engines share: a reader's column positions
// resolved against the page's OID table, and one walk over them whose rows
// count only once the switch has ended its table.
//
// Any thread; the functions see only what they are given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/feature_page/switch_io.h"
#include "platform/snmp/transport.h"

namespace corvane {

// The OIDs a reader requests, with the value kinds and the positions they
// stand for, in the reader's order.
template <class Position>
struct ResolvedColumns {
  std::vector<std::string> oids;
  std::vector<platform::snmp::ValueKind> kinds;
  std::vector<const Position*> positions;
};

// Resolves `positions`, each to the OID `oidOf(position)`; a position whose
// OID is empty is left out before any index is added to it ("." and an
// index would read as an OID of its own). The result points into
// `positions`.
template <class Position, class OidOf>
[[nodiscard]] ResolvedColumns<Position> ResolveColumns(const std::vector<Position>& positions,
                                                       OidOf oidOf) {
  ResolvedColumns<Position> resolved;
  for (const Position& position : positions) {
    const std::string& oid = oidOf(position);
    if (oid.empty())
      continue;
    resolved.oids.push_back(oid);
    resolved.kinds.push_back(position.kind);
    resolved.positions.push_back(&position);
  }
  return resolved;
}

// Walks the resolved columns of the switch at `ip` and gives the rows
// `rowOf(values)` makes, in table order; `rowOf` leaves a row out by giving
// nothing. `stop()` is asked before each row: once it answers true the walk
// ends with the rows made so far. A walk the switch never ends (overran)
// gives no rows.
template <class Row, class Position, class Stop, class RowOf>
[[nodiscard]] std::vector<Row> WalkColumns(const std::string& ip, std::string_view community,
                                           const ResolvedColumns<Position>& resolved, Stop stop,
                                           RowOf rowOf) {
  std::vector<Row> rows;
  const framework::WalkOutcome outcome = framework::WalkTable(
      ip, community, resolved.oids, resolved.kinds, [&](framework::WalkRow&& values) {
        if (stop())
          return false;
        if (std::optional<Row> row = rowOf(values))
          rows.push_back(std::move(*row));
        return true;
      });
  if (outcome.overran)
    rows.clear();
  return rows;
}

}  // namespace corvane
