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
// A table column whose rows a manager may create (row status createAndGo):
//   <column oid> creatable <type>                ...37.1.1.1.4 creatable integer
// A SET of an absent object below that column, with a value of that type,
// creates it.
#pragma once

#include <string>
#include <vector>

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
  std::string error;                       // empty on success, else "<path>:<line>: <what>"
};

// True when `oid` lies below one of `columns` whose type is `kind`.
[[nodiscard]] bool IsCreatable(const std::vector<CreatableColumn>& columns, const Oid& oid,
                               ValueKind kind);

[[nodiscard]] FixtureLoad LoadFixtureFile(const std::string& path);
[[nodiscard]] FixtureLoad ParseFixtureText(const std::string& text, const std::string& sourceName);

}  // namespace platform::snmp
