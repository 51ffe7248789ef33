// Tables whose rows a manager creates and destroys through a row status
// column, as fixture files declare them (fixture_file.h), and the places of
// their cells. Both test agents keep one rule for SETs of these cells (the
// in-memory agent here, the simulated switches' back-end in
// testing/switches/agent_backend.py):
//
//   status column  createAndGo (4) / createAndWait (5) of a row that does
//                  not exist creates it: the index columns hold the index,
//                  the other columns the table's defaults, the status active
//                  (1) / notInService (2). Of a row that exists it keeps the
//                  row and sets the status so, as a lenient switch does. A
//                  table that refuses re-creation (a switch option, as real
//                  agents answer it) answers badValue instead and changes
//                  nothing.
//                  active (1) / notInService (2) of a row that exists is
//                  stored; of one that does not: noSuchName.
//                  destroy (6) removes the row, every cell of it; of a row
//                  that does not exist it changes nothing (noError), unless
//                  the request also names other columns of that row
//                  (noSuchName). Any other value, or another kind: badValue.
//   other column   of a row that exists: stored when the value is of the
//                  column's kind (else badValue); of a row that does not
//                  exist: noSuchName, unless a later binding of the same
//                  request sets the row's status column; the value then
//                  waits for that binding and is stored only when it
//                  creates the row (a refusal is reported there).
//
// Bindings are taken in request order; a refusal names the binding at fault.
// A refused request changes nothing: the in-memory agent keeps or drops a
// request whole; the simulated switch, which snmpd hands one binding at a
// time, holds the columns of a row whose status binding follows until that
// binding is decided, and refuses a row's columns named after its refused
// status binding.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/snmp/transport.h"

namespace platform::snmp {

// Row status values (SNMPv2-TC RowStatus).
enum RowStatus : std::int64_t {
  kRowActive = 1,
  kRowNotInService = 2,
  kRowNotReady = 3,
  kRowCreateAndGo = 4,
  kRowCreateAndWait = 5,
  kRowDestroy = 6,
};

// A column of a table and the value a new row gets in it. Its kind is the
// column's kind; an index column of kind OCTET STRING takes as many index
// numbers as its default has bytes.
struct RowColumn {
  std::uint32_t number = 0;
  Value initial;
};

struct RowTable {
  Oid entry;                                // the columns are entry.<column>
  std::uint32_t statusColumn = 0;           // INTEGER RowStatus
  std::vector<std::uint32_t> indexColumns;  // in the order of the index
  std::vector<RowColumn> columns;           // every column but the status one
  // createAndGo / createAndWait of a row that exists is refused (badValue,
  // the SNMP v1 form of inconsistentValue); false: the row is kept.
  bool refusesRecreation = false;

  // entry.<statusColumn>
  [[nodiscard]] Oid StatusColumn() const;
};

// Marks the tables of `tables` whose status column is one of
// `statusColumns` as refusing re-creation; gives the status columns that
// name no table's.
std::vector<Oid> RefuseRecreation(std::vector<RowTable>& tables,
                                  const std::vector<Oid>& statusColumns);

// One cell of a declared table: entry.column.index, the column declared and
// the index of the shape the index columns give.
struct RowCell {
  const RowTable* table = nullptr;
  std::uint32_t column = 0;
  Oid index;

  [[nodiscard]] bool IsStatus() const { return column == table->statusColumn; }
  [[nodiscard]] Oid CellOid(std::uint32_t otherColumn) const;
  [[nodiscard]] const RowColumn* Column() const;  // null for the status column
};

// The cell `oid` names, when it lies in one of `tables`.
[[nodiscard]] std::optional<RowCell> FindRowCell(const std::vector<RowTable>& tables,
                                                 const Oid& oid);

// The objects of a new row at `cell`'s index: the index columns hold the
// index, the others their defaults, the status column `status`.
[[nodiscard]] std::vector<VarBind> NewRowCells(const RowCell& cell, std::int64_t status);

// Why `table` cannot serve rows, or empty: every index column needs a
// default of kind INTEGER, IpAddress or OCTET STRING (at least one byte),
// and no column may be the status column and another at once.
[[nodiscard]] std::string TableFault(const RowTable& table);

// A refused binding: its error status and 0-based position.
struct SetRefusal {
  long status = kNoError;
  std::size_t position = 0;
};

// One SET request of the rule above, binding by binding, on `objects`.
// `refused(oid)` gives the status a chosen OID is refused with (checked
// first for table cells); bindings that name no cell of `tables` go to
// `plain(binding)`, which sets them and answers nothing or its error status.
// Returns the first refusal or nothing; what the bindings before a refusal
// did stays done.
class RowSetRequest {
 public:
  using Refused = std::function<std::optional<long>(const Oid&)>;
  using PlainSet = std::function<std::optional<long>(const VarBind&)>;

  RowSetRequest(std::map<Oid, Value>& objects, const std::vector<RowTable>& tables)
      : objects_(objects), tables_(tables) {}

  std::optional<SetRefusal> Apply(const std::vector<VarBind>& bindings, const Refused& refused,
                                  const PlainSet& plain);

 private:
  std::optional<long> SetStatus(const RowCell& cell, const Value& value);
  std::optional<long> SetColumn(const RowCell& cell, const std::vector<VarBind>& bindings,
                                std::size_t position);
  [[nodiscard]] bool RowExists(const RowCell& cell) const;

  std::map<Oid, Value>& objects_;
  const std::vector<RowTable>& tables_;
  // Values for rows that do not exist yet, waiting for a later binding of
  // the row's status column; by that column's OID.
  std::map<Oid, std::vector<VarBind>> waiting_;
};

}  // namespace platform::snmp
