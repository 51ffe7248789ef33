// The switch's IP-MAC-port binding table as both binding pages read it.
//
// Apply to Switch destroys the switch's rows that "bind.ini" lacks, so a
// read that did not reach the table's end must never pass for the table:
// ReadBindingTable says whether it did (reachedEnd): only when the walk ended
// on the switch's own answer that the table has ended (CSnmpTable::reachedEnd),
// never on silence or an answer that is no row.
//
// Each row is indexed by the address it binds. A row whose IP column names
// another address than its index (or none) is left out: it is neither shown
// nor destroyed nor created. A cell the switch did not give, or gave in
// another kind, reads as an empty cell (an empty Port is a row whose ports
// are not known, never a binding on no port).
//
// Thread-safe: reader threads of both pages read at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "platform/snmp/transport.h"

namespace tessmar {

// The binding table's columns `model` has, in the order the cells follow
// them (IP, MAC, ports, then status and mode where the model has them), and
// their value kinds.
[[nodiscard]] std::vector<std::string> BindingColumns(const BindingModel& model);
[[nodiscard]] std::vector<platform::snmp::ValueKind> BindingColumnKinds(const BindingModel& model);

// One row's cells, one per column of BindingColumns: the value as the snmp
// library gives it (IpAddress as dotted text, numbers as decimal text, octets
// raw), or nothing when the switch did not give it in its column's kind.
using BindingCells = std::vector<std::optional<std::string>>;

// The row `cells` make as `model` reads them: a column the model lacks, and
// a cell not read, give an empty text; a MAC of other than 6 bytes reads as
// none.
[[nodiscard]] BindingEntry BindingEntryOf(const BindingCells& cells, const BindingModel& model);

struct BindingTableRead {
  std::vector<BindingEntry> rows;  // in table order
  bool reachedEnd = false;         // the walk reached the table's end
  int leftOut = 0;                 // rows whose IP column does not name their index
};

// Walks the binding table of the switch at `ip` with `community` as `model`
// has it. `stopRequested` is asked before each row; once it answers true the
// read ends, incomplete.
[[nodiscard]] BindingTableRead ReadBindingTable(const std::string& ip, std::string_view community,
                                                const BindingModel& model,
                                                const std::function<bool()>& stopRequested);

}  // namespace tessmar
