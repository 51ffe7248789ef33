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
#pragma once

#include <string>
#include <vector>

#include "platform/snmp/transport.h"

namespace platform::snmp {

struct FixtureLoad {
  std::vector<VarBind> objects;  // in OID order
  std::string error;             // empty on success, else "<path>:<line>: <what>"
};

[[nodiscard]] FixtureLoad LoadFixtureFile(const std::string& path);
[[nodiscard]] FixtureLoad ParseFixtureText(const std::string& text, const std::string& sourceName);

}  // namespace platform::snmp
