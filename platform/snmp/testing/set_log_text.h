// SET bindings as short texts, for tests that compare what a switch received
// (or what a writer built) with cases written down in the test:
//
//   <cell>:i<decimal>   INTEGER, Counter, Gauge, TimeTicks
//   <cell>:x<hex>       OCTET STRING and Opaque, upper-case hex of every byte
//   <cell>:a<dotted>    IpAddress
//   <cell>:o<dotted>    OBJECT IDENTIFIER
//   ?<oid>              a binding whose OID is no cell the test expects
//
// one per binding, in order, separated by blanks. The test names the cells
// (a column of one row, a slot of a profile, a shortened OID).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/transport.h"

namespace platform::snmp {

// The name of the cell `oid` is; nothing for an OID the test does not expect.
using CellName = std::function<std::optional<std::string>(const Oid& oid)>;

// A value as above, without its cell: "i5", "x0A0B", "a10.0.0.1", ...
[[nodiscard]] std::string SetValueText(const Value& value);

// A value as a caller of the library hands it over (snmp.h: an
// SNMP_VALUE_INTEGER or SNMP_VALUE_IPADDRESS as text, SNMP_VALUE_OCTETS as
// raw bytes) in the same notation, taken as it is: "i" or "a" and the text,
// "x" and the bytes' hex; "?<type>" for another type.
[[nodiscard]] std::string CallerValueText(int type, std::string_view text);

[[nodiscard]] std::string DescribeBindings(std::span<const VarBind> bindings,
                                           const CellName& cellName);
// The bindings of `log`, taken or not.
[[nodiscard]] std::string DescribeSetLog(const std::vector<ReceivedSet>& log,
                                         const CellName& cellName);

// The cells of one row of a table: an OID that is `table` (dotted text),
// then the column's arcs, then `index` (dotted text) is named by the column
// arcs between them ("3", or "1.4" for a column below an entry).
[[nodiscard]] CellName RowColumns(std::string table, std::string index);

}  // namespace platform::snmp
