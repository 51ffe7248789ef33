// OID fixture files: the contents of a simulated switch, one object a line.
// The in-memory agent loads them here; the simulated switches' agent
// back-end (testing/switches) reads the same files.
//
//   # comment (also after blank lines)
//   <oid> <type> <value>
//
// <oid> is dotted decimal (a leading "." allowed). <type> and <value>:
//   integer    decimal, sign allowed             1.3.6.1.4.1.171.12.1.2.6.0 integer 0
//   octets     hex digits, two a byte, possibly none   ...14.1.1.2.1 octets 0F000000
//   string     the rest of the line, as text     ...1.5.0 string Switch One
//   ipaddress  dotted IPv4                       ...4.1.0 ipaddress 10.1.1.1
//   objectid   dotted decimal
//   counter | gauge | timeticks   unsigned decimal below 2^32
// Fields are separated by one or more spaces or tabs. Objects may come in any
// order; an OID given twice is an error.
//
// A table whose rows a manager creates and destroys through a row status
// column (row_table.h gives the rule both agents keep for it):
//   <entry oid> table index <column> [<column> ...] status <column>
//                                                ...9.2.2.1 table index 1 status 19
//   <entry oid>.<column> default <type> <value>  ...9.2.2.1.4 default ipaddress 0.0.0.0
// One default line for every column but the status one: the value a new row
// gets there. The index columns, in the order of the index, take their kind
// from their defaults (integer: one index number; ipaddress: four; octets:
// one a byte of the default). Every object below the entry must be a cell
// <entry>.<column>.<index> of a declared column with an index of that shape,
// and every row must hold its status cell.
//
// A loose column whose cells SETs may add one by one, outside any row (for
// small hand-written fixtures):
//   <column oid> creatable <type>                ...37.1.1.1.4 creatable integer
// A SET of an absent object below that column, with a value of that type,
// creates it.
#pragma once

#include <string>
#include <vector>

#include "platform/snmp/testing/row_table.h"
#include "platform/snmp/transport.h"

namespace platform::snmp {

// A column whose rows SETs may create.
struct CreatableColumn {
  Oid column;
  ValueKind kind;
};

struct FixtureLoad {
  std::vector<VarBind> objects;            // in OID order
  std::vector<CreatableColumn> creatable;  // in file order
  std::vector<RowTable> tables;            // in file order
  std::string error;                       // empty on success, else "<path>:<line>: <what>"
};

// True when `oid` lies below one of `columns` whose type is `kind`.
[[nodiscard]] bool IsCreatable(const std::vector<CreatableColumn>& columns, const Oid& oid,
                               ValueKind kind);

[[nodiscard]] FixtureLoad LoadFixtureFile(const std::string& path);
[[nodiscard]] FixtureLoad ParseFixtureText(const std::string& text, const std::string& sourceName);

}  // namespace platform::snmp
