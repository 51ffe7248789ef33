/*
 * Walks a switch's binding table with GETNEXT over the model's columns and turns each walk row
 * into a BindingEntry. The model's column texts are parsed into OIDs paired with their value
 * kinds, and OpenWalk loads one session variable per column. CSnmpTable then yields rows until a
 * stop is requested, a getNext fails, or no row comes back. Each row's index is the smallest arc
 * suffix among its bindings, and cells are filled only from bindings at exactly that index and of
 * the column's kind. Rows whose IP cell does not equal the dotted index are only counted in
 * leftOut.
 */
#include "binding/binding_table_read.h"

#include <algorithm>
#include <memory>

#include "binding/ip_text.h"
#include "binding/value_texts.h"
#include "platform/snmp/access_options.h"
#include "platform/snmp/snmp.h"

namespace tessmar {
namespace {

using platform::snmp::Oid;
using platform::snmp::ValueKind;

// IP, MAC and ports are always cells 0 to 2; status and then mode follow from cell 3 only where
// the model has them, so mode sits at 3 when status is absent.
enum CellPlace : std::size_t { kIpCell = 0, kMacCell = 1, kPortsCell = 2, kFirstOptionalCell = 3 };

// The arcs of an IPv4 row index.
constexpr std::size_t kAddressArcs = 4;
constexpr std::uint32_t kHighestOctet = 255;

struct Columns {
  std::vector<Oid> oids;
  std::vector<ValueKind> kinds;
};

// A row's index: the smallest of the indexes (the arcs after their column)
// of the row's bindings that lie in one of the columns; a binding of a
// column without a value in this row lies past it.
std::optional<Oid> RowIndex(const CSnmp& row, const Columns& columns) {
  std::optional<Oid> smallest;
  for (const platform::snmp::VarBind& binding : row.bindings()) {
    for (const Oid& column : columns.oids) {
      if (!platform::snmp::IsBelow(binding.oid, column))
        continue;
      Oid index(binding.oid.begin() + static_cast<std::ptrdiff_t>(column.size()),
                binding.oid.end());
      if (!smallest || index < *smallest)
        smallest = std::move(index);
      // A binding is counted under the first column it lies below, never twice.
      break;
    }
  }
  return smallest;
}

// True only when the arcs after the column equal the index exactly, so a binding at another or
// longer index fills no cell.
bool NamesCell(const platform::snmp::VarBind& binding, const Oid& column, const Oid& index) {
  return platform::snmp::IsBelow(binding.oid, column) &&
         std::equal(binding.oid.begin() + static_cast<std::ptrdiff_t>(column.size()),
                    binding.oid.end(), index.begin(), index.end());
}

// The row's cells: a binding fills the cell of the column it lies in, at
// the row's index, when it has the column's kind.
BindingCells CellsOf(const CSnmp& row, const Columns& columns, const Oid& index) {
  BindingCells cells(columns.oids.size());
  const std::vector<platform::snmp::VarBind>& bindings = row.bindings();
  for (std::size_t b = 0; b < bindings.size(); ++b) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The first matching binding fills a cell and later ones are skipped; a kind mismatch leaves
      // the cell empty.
      if (cells[c] || bindings[b].value.kind != columns.kinds[c] ||
          !NamesCell(bindings[b], columns.oids[c], index)) {
        continue;
      }
      std::string value;
      // A value getValue cannot give leaves the cell empty rather than failing the row.
      if (row.getValue(static_cast<int>(b), value) == 0)
        cells[c] = std::move(value);
    }
  }
  return cells;
}

// The address a row index names, as dotted text; nothing for an index that
// is no IPv4 address.
std::optional<std::string> IndexAddress(const Oid& index) {
  // Example: {10,0,0} fails on size and {10,0,0,300} on the arc above 255.
  if (index.size() != kAddressArcs ||
      std::any_of(index.begin(), index.end(),
                  [](std::uint32_t arc) { return arc > kHighestOctet; }))
    return std::nullopt;
  return platform::snmp::FormatOid(index);
}

// True when the row's IP column names the address of its index.
bool AddressMatchesIndex(const BindingCells& cells, const Oid& index) {
  const std::optional<std::string> address = IndexAddress(index);
  if (!address || !cells[kIpCell])
    return false;
  // The IP cell goes through Ipv4Index, which can give nothing; the row is kept only when the
  // result equals the index's dotted text.
  const std::optional<std::string> ip = Ipv4Index(*cells[kIpCell]);
  return ip && *ip == *address;
}

// One GETNEXT variable starts at each column; false when any addValue fails, and the setType
// result is ignored.
bool OpenWalk(CSnmpV1& session, std::string_view community, const std::vector<Oid>& from) {
  (void)session.setType(SNMP_TYPE_GETNEXT);
  session.setCommunity(community);
  return std::all_of(from.begin(), from.end(), [&session](const Oid& oid) {
    return session.addValue(platform::snmp::FormatOid(oid), SNMP_VALUE_COLUMN, nullptr) == 0;
  });
}

}  // namespace

std::vector<std::string> BindingColumns(const BindingModel& model) {
  std::vector<std::string> columns = {std::string(model.ipColumn), std::string(model.macColumn),
                                      std::string(model.portsColumn)};
  // This order is the one CellPlace and BindingEntryOf count cells by; an empty status or mode
  // text adds no column.
  if (!model.statusColumn.empty())
    columns.emplace_back(model.statusColumn);
  if (!model.modeColumn.empty())
    columns.emplace_back(model.modeColumn);
  return columns;
}

std::vector<ValueKind> BindingColumnKinds(const BindingModel& model) {
  std::vector<ValueKind> kinds = {ValueKind::kIpAddress, ValueKind::kOctetString,
                                  ValueKind::kOctetString};
  // The three fixed kinds lead, and any status or mode column is an integer, e.g. a model with
  // mode only gives four kinds.
  kinds.resize(BindingColumns(model).size(), ValueKind::kInteger);
  return kinds;
}

BindingEntry BindingEntryOf(const BindingCells& cells, const BindingModel& model) {
  // Positions past the end of `cells` read as a cell not read, so a short vector gives empty
  // texts.
  const auto cell = [&cells](std::size_t at) -> const std::optional<std::string>& {
    static const std::optional<std::string> kNone;
    return at < cells.size() ? cells[at] : kNone;
  };
  BindingEntry entry{.ip = cell(kIpCell).value_or(std::string()),
                     .mac = cell(kMacCell) ? MacText(*cell(kMacCell)) : std::string(),
                     .port = cell(kPortsCell) ? BitmapPortList(*cell(kPortsCell), model.bitmapBytes)
                                              : std::string(),
                     .status = {},
                     .mode = {}};
  std::size_t next = kFirstOptionalCell;
  // `next` moves past the status cell only when the model has a status column, so mode reads cell
  // 3 or 4.
  if (!model.statusColumn.empty()) {
    if (const std::optional<std::string>& status = cell(next++))
      entry.status = StatusText(*status);
  }
  if (!model.modeColumn.empty()) {
    if (const std::optional<std::string>& mode = cell(next))
      entry.mode = ModeText(*mode);
  }
  return entry;
}

BindingTableRead ReadBindingTable(const std::string& ip, std::string_view community,
                                  const BindingModel& model,
                                  const std::function<bool()>& stopRequested) {
  BindingTableRead read;
  Columns columns{.oids = {}, .kinds = BindingColumnKinds(model)};
  for (const std::string& text : BindingColumns(model)) {
    std::optional<Oid> oid = platform::snmp::ParseOid(text);
    // A column text that does not parse ends the read with no rows and reachedEnd false.
    if (!oid)
      return read;
    columns.oids.push_back(std::move(*oid));
  }
  CSnmpV1 session;
  if (!OpenWalk(session, community, columns.oids))
    return read;
  // The access options in force at the start bound the whole walk and time each getNext.
  const std::shared_ptr<const platform::snmp::AccessOptions> options =
      platform::snmp::CurrentAccessOptions();
  CSnmpTable table(session, options->walkRowBound);
  std::unique_ptr<CSnmp> row;
  while (!stopRequested() && table.getNext(ip, row, options->TimeoutMs()) == 0 && row) {
    const std::optional<Oid> index = RowIndex(*row, columns);
    if (!index)
      return read;  // a walk row outside the table: not a table to trust
    const BindingCells cells = CellsOf(*row, columns, *index);
    if (!AddressMatchesIndex(cells, *index)) {
      ++read.leftOut;
      continue;
    }
    read.rows.push_back(BindingEntryOf(cells, model));
  }
  // Stop is asked again so a stop arriving after the last row still marks the read incomplete.
  read.reachedEnd = !stopRequested() && table.reachedEnd();
  return read;
}

}  // namespace tessmar
