// The walk both ACL reader engines share: a reader's column positions
// resolved against the page's OID table (each column requested with the kind
// its table holds there, column_kinds.h), and one walk over them whose rows
// count only once the switch has ended its table.
//
// Any thread; the functions see only what they are given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acl/switch/column_kinds.h"
#include "framework/switch_access/switch_io.h"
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

// Resolves `positions`, each to the OID `oidOf(position)` and the kind that
// column holds on `model`; a position whose OID is empty is left out before
// any index is added to it ("." and an index would read as an OID of its
// own). The result points into `positions`.
template <class Position, class OidOf>
[[nodiscard]] ResolvedColumns<Position> ResolveColumns(const std::vector<Position>& positions,
                                                       std::string_view model, OidOf oidOf) {
  ResolvedColumns<Position> resolved;
  for (const Position& position : positions) {
    const std::string& oid = oidOf(position);
    if (oid.empty())
      continue;
    resolved.oids.push_back(oid);
    resolved.kinds.push_back(
        AclColumnKind(model, oid).value_or(platform::snmp::ValueKind::kInteger));
    resolved.positions.push_back(&position);
  }
  return resolved;
}

// The rows of one walk, and whether they are the whole table.
template <class Row>
struct WalkedRows {
  std::vector<Row> rows;
  // The switch showed the table's end. False when the walk ended early (on
  // silence, on an answer that could not be read, or asked to stop) or never
  // ended (overran): `rows` are then those read before that (none for an
  // overrun).
  bool reachedEnd = false;
};

// Walks the resolved columns of the switch at `ip` and gives the rows
// `rowOf(index, values)` makes, in table order (`index` is the row's index
// in the table, as dotted text); `rowOf` leaves a row out by giving
// nothing. `stop()` is asked before each row: once it answers true the walk
// ends with the rows made so far. A walk the switch never ends (overran)
// gives no rows.
template <class Row, class Position, class Stop, class RowOf>
[[nodiscard]] WalkedRows<Row> WalkColumns(const std::string& ip, std::string_view community,
                                          const ResolvedColumns<Position>& resolved, Stop stop,
                                          RowOf rowOf) {
  WalkedRows<Row> walked;
  const framework::WalkOutcome outcome = framework::WalkIndexedTable(
      ip, community, resolved.oids, resolved.kinds, [&](framework::IndexedWalkRow&& row) {
        if (stop())
          return false;
        if (std::optional<Row> made = rowOf(row.index, row.values))
          walked.rows.push_back(std::move(*made));
        return true;
      });
  if (outcome.overran)
    walked.rows.clear();
  walked.reachedEnd = outcome.reachedEnd;
  return walked;
}

}  // namespace corvane
