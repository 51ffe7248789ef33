#include "acl/switch/column_kinds.h"

#include <algorithm>
#include <initializer_list>

#include "platform/base/decimal_text.h"
#include "platform/snmp/snmp.h"

namespace corvane {
namespace {

using platform::snmp::ValueKind;

constexpr std::string_view kAclTables = "1.3.6.1.4.1.171.12.9.";

// The columns of one table that are not INTEGERs, for the models named
// (none: every model). The first row naming a table and the model holds.
struct TableKinds {
  std::initializer_list<std::string_view> models;
  std::string_view table;  // after kAclTables
  std::initializer_list<int> octets;
  std::initializer_list<int> addresses = {};
};

// The models whose CPU rule tables hold the port bitmap in the column
// before the row status.
const std::initializer_list<std::string_view> kSwappedCpuPorts = {"KVN4520", "KVN4620"};

const TableKinds kTables[] = {
    // KRT4210's rule tables, under the prefixes of the others' profile tables.
    {{"KRT4210"}, "2.1.1", {3, 4, 5, 7, 14}},
    {{"KRT4210"}, "2.2.1", {3, 14, 21}, {4, 5}},
    {{"KRT4210"}, "2.3.1", {3, 4, 5, 6, 7, 14}},
    // Access profile tables (KRT4210's older ones under .1): masks, and
    // KRT4220's profile names.
    {{}, "1.1.1", {4, 5}},
    {{}, "1.2.1", {12, 13, 18}, {4, 5}},
    {{}, "1.3.1", {2, 3, 4, 5, 6}},
    {{}, "2.1.1", {4, 5, 11}},
    {{}, "2.2.1", {12, 13, 18, 23}, {4, 5}},
    {{}, "2.3.1", {2, 3, 4, 5, 6}},
    {{}, "2.4.1", {5, 6, 10}},
    {{}, "2.8.1", {4, 7, 10, 13, 17}},
    // CPU profile tables.
    {{}, "4.1.1", {4, 5}},
    {{}, "4.2.1", {12, 13, 18}, {4, 5}},
    {{}, "4.3.1", {2, 3, 4, 5, 6}},
    {{}, "4.4.1", {5, 6}},
    // Access rule tables: VLAN names, masks, contents and port bitmaps.
    {{}, "3.1.1", {3, 4, 5, 7, 14}},
    {{}, "3.2.1", {3, 14, 21}, {4, 5}},
    {{}, "3.3.1", {3, 4, 5, 6, 7, 14}},
    {{"KRT4310"}, "3.4.1", {4, 5, 6, 13}},
    {{}, "3.4.1", {4, 5, 6, 11}},
    {{}, "3.7.1", {4, 6, 8, 10, 17}},
    {{}, "3.9.1", {10, 13, 16, 19, 22, 30}},
    // CPU rule tables.
    {kSwappedCpuPorts, "5.1.1", {3, 4, 5, 7, 9}},
    {{}, "5.1.1", {3, 4, 5, 7, 10}},
    {kSwappedCpuPorts, "5.2.1", {3, 14, 16}, {4, 5}},
    {{}, "5.2.1", {3, 14, 17}, {4, 5}},
    {kSwappedCpuPorts, "5.3.1", {3, 4, 5, 6, 7, 9}},
    {{}, "5.3.1", {3, 4, 5, 6, 7, 10}},
    {{}, "5.4.1", {4, 5, 6, 9}},
};

bool Names(const TableKinds& row, std::string_view model) {
  return row.models.size() == 0 ||
         std::find(row.models.begin(), row.models.end(), model) != row.models.end();
}

bool Holds(std::initializer_list<int> columns, int column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

}  // namespace

std::optional<ValueKind> AclColumnKind(std::string_view model, std::string_view columnOid) {
  if (!columnOid.starts_with(kAclTables))
    return std::nullopt;
  columnOid.remove_prefix(kAclTables.size());
  const std::size_t point = columnOid.rfind('.');
  if (point == std::string_view::npos)
    return std::nullopt;
  const std::string_view table = columnOid.substr(0, point);
  const std::optional<int> column = platform::DigitsValue(columnOid.substr(point + 1));
  if (!column)
    return std::nullopt;
  for (const TableKinds& row : kTables) {
    if (row.table != table || !Names(row, model))
      continue;
    if (Holds(row.octets, *column))
      return ValueKind::kOctetString;
    return Holds(row.addresses, *column) ? ValueKind::kIpAddress : ValueKind::kInteger;
  }
  return std::nullopt;
}

ValueKind SetBindingKind(const framework::SetBinding& binding) {
  switch (binding.type) {
    case SNMP_VALUE_INTEGER:
      return ValueKind::kInteger;
    case SNMP_VALUE_OCTETS:
      return ValueKind::kOctetString;
    case SNMP_VALUE_IPADDRESS:
      return ValueKind::kIpAddress;
    default:
      return ValueKind::kNull;
  }
}

bool AclRequestFitsColumns(std::string_view model, const framework::SetRequest& request,
                           std::string_view index) {
  return std::all_of(request.begin(), request.end(), [&](const framework::SetBinding& binding) {
    const std::string_view oid = binding.oid;
    return oid.ends_with(index) && AclColumnKind(model, oid.substr(0, oid.size() - index.size())) ==
                                       SetBindingKind(binding);
  });
}

}  // namespace corvane
