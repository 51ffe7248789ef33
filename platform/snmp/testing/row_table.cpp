/*
 * Finds cells of declared row-status tables by OID, decodes their index arcs into column values,
 * and applies SET bindings to a shared object map under the row-creation rule. FindRowCell and
 * NewRowCells both rely on IndexValues, which walks the index columns in order and uses up arcs as
 * each column's kind requires. RowSetRequest::Apply sends each binding to the caller's refusal
 * check, SetStatus, SetColumn or the plain setter. SetColumn may park values in waiting_ under the
 * row's status-cell OID, and SetStatus takes them out when that binding arrives. Apply stops at
 * the first refusal and leaves earlier bindings applied.
 */
#include "platform/snmp/testing/row_table.h"

#include <algorithm>
#include <limits>
#include <span>

namespace platform::snmp {
namespace {

// An IpAddress index takes four arcs, one per address byte.
constexpr std::uint32_t kIpv4Arcs = 4;
// The largest arc that an IpAddress or OCTET STRING index byte may take.
constexpr std::uint32_t kByteLimit = 255;

// This is a linear search by column number, so a table's status column, which columns leaves out,
// yields null.
const RowColumn* FindColumn(const RowTable& table, std::uint32_t number) {
  const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                  [&](const RowColumn& column) { return column.number == number; });
  return found == table.columns.end() ? nullptr : &*found;
}

// How many index numbers an index column takes; 0 for a kind no index has.
std::size_t IndexArcs(const RowColumn& column) {
  // The default's kind sets the width, so an octet-string index has a fixed length: a 6-byte
  // default takes six arcs.
  switch (column.initial.kind) {
    case ValueKind::kInteger:
      return 1;
    case ValueKind::kIpAddress:
      return kIpv4Arcs;
    case ValueKind::kOctetString:
      return column.initial.bytes.size();
    default:
      return 0;
  }
}

// The value of index column `column` from its numbers, or nothing when they
// do not fit its kind.
std::optional<Value> IndexValue(const RowColumn& column, std::span<const std::uint32_t> arcs) {
  // An integer index takes one arc, and any arc above the int32 maximum is refused. The span is
  // never empty here because IndexArcs gave 1.
  if (column.initial.kind == ValueKind::kInteger) {
    if (arcs[0] > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
      return std::nullopt;
    return Value{.kind = ValueKind::kInteger, .number = arcs[0]};
  }
  std::string bytes;
  for (const std::uint32_t arc : arcs) {
    if (arc > kByteLimit)
      return std::nullopt;
    bytes.push_back(static_cast<char>(arc));
  }
  return Value{.kind = column.initial.kind, .bytes = std::move(bytes)};
}

// The index columns' values of `index`, or nothing when it has another shape.
std::optional<std::vector<Value>> IndexValues(const RowTable& table, const Oid& index) {
  std::vector<Value> values;
  // Counts the index arcs used up so far.
  std::size_t at = 0;
  for (const std::uint32_t number : table.indexColumns) {
    const RowColumn* column = FindColumn(table, number);
    const std::size_t arcs = column ? IndexArcs(*column) : 0;
    // The subtraction cannot wrap because at never passes index.size(). A column that is missing
    // or unusable rejects the whole index.
    if (arcs == 0 || index.size() - at < arcs)
      return std::nullopt;
    std::optional<Value> value = IndexValue(*column, std::span(index).subspan(at, arcs));
    if (!value)
      return std::nullopt;
    values.push_back(std::move(*value));
    at += arcs;
  }
  // Leftover arcs mean the index does not have the declared shape: with one integer index column,
  // arcs 3.7 are refused.
  if (at != index.size())
    return std::nullopt;
  return values;
}

}  // namespace

Oid RowTable::StatusColumn() const {
  Oid oid = entry;
  oid.push_back(statusColumn);
  return oid;
}

// Only the first table with a matching entry.<statusColumn> is marked.
std::vector<Oid> RefuseRecreation(std::vector<RowTable>& tables,
                                  const std::vector<Oid>& statusColumns) {
  std::vector<Oid> unknown;
  for (const Oid& column : statusColumns) {
    const auto table = std::find_if(tables.begin(), tables.end(),
                                    [&](const RowTable& t) { return t.StatusColumn() == column; });
    if (table == tables.end())
      unknown.push_back(column);
    else
      table->refusesRecreation = true;
  }
  return unknown;
}

// Builds entry.otherColumn.index, so any column of the same row can be addressed from one cell.
Oid RowCell::CellOid(std::uint32_t otherColumn) const {
  Oid oid = table->entry;
  oid.push_back(otherColumn);
  oid.insert(oid.end(), index.begin(), index.end());
  return oid;
}

const RowColumn* RowCell::Column() const {
  return FindColumn(*table, column);
}

std::optional<RowCell> FindRowCell(const std::vector<RowTable>& tables, const Oid& oid) {
  for (const RowTable& table : tables) {
    // The OID needs at least one column arc and one index arc below the entry. The first table
    // that fits wins.
    if (oid.size() < table.entry.size() + 2 || !IsBelow(oid, table.entry))
      continue;
    const std::uint32_t column = oid[table.entry.size()];
    // The status column is accepted here even though columns does not hold it.
    if (column != table.statusColumn && !FindColumn(table, column))
      continue;
    Oid index(oid.begin() + static_cast<std::ptrdiff_t>(table.entry.size()) + 1, oid.end());
    // Only an index of exactly the declared shape makes a cell; otherwise the later tables are
    // tried.
    if (IndexValues(table, index))
      return RowCell{.table = &table, .column = column, .index = std::move(index)};
  }
  return std::nullopt;
}

std::vector<VarBind> NewRowCells(const RowCell& cell, std::int64_t status) {
  const RowTable& table = *cell.table;
  // An index that does not parse leaves this empty, and then every column gets its default.
  const std::vector<Value> index = IndexValues(table, cell.index).value_or(std::vector<Value>{});
  std::vector<VarBind> cells;
  for (const RowColumn& column : table.columns) {
    // position is the column's place in indexColumns, or indexColumns.size() for a non-index
    // column, which falls outside index.
    const auto place =
        std::find(table.indexColumns.begin(), table.indexColumns.end(), column.number);
    const auto position = static_cast<std::size_t>(place - table.indexColumns.begin());
    cells.push_back({.oid = cell.CellOid(column.number),
                     .value = position < index.size() ? index[position] : column.initial});
  }
  // The status cell goes last because columns leaves it out.
  cells.push_back({.oid = cell.CellOid(table.statusColumn),
                   .value = {.kind = ValueKind::kInteger, .number = status}});
  return cells;
}

std::string TableFault(const RowTable& table) {
  // The checks run in this order, and the first problem found is returned.
  if (FindColumn(table, table.statusColumn))
    return "column " + std::to_string(table.statusColumn) +
           " is the status column and has a default";
  if (table.indexColumns.empty())
    return "no index column";
  for (const std::uint32_t number : table.indexColumns) {
    const RowColumn* column = FindColumn(table, number);
    if (number == table.statusColumn)
      return "the status column " + std::to_string(number) + " cannot be an index column";
    if (!column)
      return "index column " + std::to_string(number) + " has no default";
    // Rejects kinds other than integer, IpAddress and octet string, and also an empty octet-string
    // default, which would take no arcs.
    if (IndexArcs(*column) == 0)
      return "index column " + std::to_string(number) +
             " is not integer, ipaddress or octets of one byte or more";
  }
  return "";
}

std::optional<SetRefusal> RowSetRequest::Apply(const std::vector<VarBind>& bindings,
                                               const Refused& refused, const PlainSet& plain) {
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const std::optional<RowCell> cell = FindRowCell(tables_, bindings[i].oid);
    std::optional<long> status;
    // The refused hook runs only for table cells; when it gives a status, the cell is left
    // untouched.
    if (!cell)
      status = plain(bindings[i]);
    else if (!(status = refused(bindings[i].oid)))
      status =
          cell->IsStatus() ? SetStatus(*cell, bindings[i].value) : SetColumn(*cell, bindings, i);
    if (status)
      return SetRefusal{.status = *status, .position = i};
  }
  return std::nullopt;
}

bool RowSetRequest::RowExists(const RowCell& cell) const {
  // A row exists exactly when its status cell is present in objects_.
  return objects_.contains(cell.CellOid(cell.table->statusColumn));
}

std::optional<long> RowSetRequest::SetStatus(const RowCell& cell, const Value& value) {
  const Oid statusOid = cell.CellOid(cell.table->statusColumn);
  std::vector<VarBind> waiting;
  // Parked values are removed before any check, so a refused status binding drops them instead of
  // leaving them for a later request.
  if (const auto found = waiting_.find(statusOid); found != waiting_.end()) {
    waiting = std::move(found->second);
    waiting_.erase(found);
  }
  if (value.kind != ValueKind::kInteger)
    return kBadValue;
  const bool exists = RowExists(cell);
  switch (value.number) {
    case kRowCreateAndGo:
    case kRowCreateAndWait: {
      // createAndGo leads to active (1) and createAndWait leads to notInService (2).
      const std::int64_t status = value.number == kRowCreateAndGo ? kRowActive : kRowNotInService;
      if (exists && cell.table->refusesRecreation)
        return kBadValue;
      if (exists) {
        // Re-creating an existing row rewrites only its status; the other cells keep their values.
        objects_.insert_or_assign(statusOid, Value{.kind = ValueKind::kInteger, .number = status});
      } else {
        for (VarBind& created : NewRowCells(cell, status))
          objects_.insert_or_assign(std::move(created.oid), std::move(created.value));
      }
      // Parked column values are written after the defaults, so they override them.
      for (VarBind& named : waiting)
        objects_.insert_or_assign(std::move(named.oid), std::move(named.value));
      return std::nullopt;
    }
    case kRowDestroy:
      // Destroying a missing row does nothing, unless earlier bindings parked values for it; in
      // that case it answers noSuchName.
      if (!exists)
        return waiting.empty() ? std::nullopt : std::optional<long>(kNoSuchName);
      // The row's cell OIDs come from NewRowCells; the status passed in does not affect which OIDs
      // are erased.
      for (const VarBind& gone : NewRowCells(cell, kRowDestroy))
        objects_.erase(gone.oid);
      return std::nullopt;
    case kRowActive:
    case kRowNotInService:
      if (!exists)
        return kNoSuchName;
      // The value is stored as sent, so the status becomes 1 or 2.
      objects_.insert_or_assign(statusOid, value);
      return std::nullopt;
    default:
      return kBadValue;
  }
}

std::optional<long> RowSetRequest::SetColumn(const RowCell& cell,
                                             const std::vector<VarBind>& bindings,
                                             std::size_t position) {
  const VarBind& binding = bindings[position];
  // Column() is non-null here, since status cells go to SetStatus and FindRowCell admits other
  // columns only when they are declared.
  if (binding.value.kind != cell.Column()->initial.kind)
    return kBadValue;
  if (RowExists(cell)) {
    objects_.insert_or_assign(binding.oid, binding.value);
    return std::nullopt;
  }
  const Oid statusOid = cell.CellOid(cell.table->statusColumn);
  // Only bindings after this one count; a status binding earlier in the request does not.
  const bool statusFollows =
      std::any_of(bindings.begin() + static_cast<std::ptrdiff_t>(position) + 1, bindings.end(),
                  [&](const VarBind& later) { return later.oid == statusOid; });
  if (!statusFollows)
    return kNoSuchName;
  // Parked under the status OID until SetStatus writes or drops it.
  waiting_[statusOid].push_back(binding);
  return std::nullopt;
}

}  // namespace platform::snmp
