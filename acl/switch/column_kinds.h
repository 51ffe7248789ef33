// The kind of value each column of the switches' ACL tables holds, as data:
// per table (its column prefix) and model, the columns that hold an OCTET
// STRING (masks, names, port bitmaps) or an IpAddress; every other column
// of an ACL table holds an INTEGER. The readers request every column with
// its kind from here, and the writers send no row with a value of another
// kind.
//
// A table's prefix alone does not tell its meaning on every model: KRT4210
// keeps its rule tables under the prefixes of the other models' profile
// tables, and a few rule tables put their port bitmap in another column on
// some models. So the model is part of the question.
//
// Any thread: constant data and a pure lookup.
#pragma once

#include <optional>
#include <string_view>

#include "framework/switch_access/switch_io.h"
#include "platform/snmp/transport.h"

namespace corvane {

// The kind of the values of `columnOid` (a column OID of an ACL table,
// without index) on `model`; nothing for an OID outside the ACL tables.
[[nodiscard]] std::optional<platform::snmp::ValueKind> AclColumnKind(std::string_view model,
                                                                     std::string_view columnOid);

// The kind of value a SET binding gives its object; kNull for a binding
// type the library does not send.
[[nodiscard]] platform::snmp::ValueKind SetBindingKind(const framework::SetBinding& binding);

// True when every binding of `request`, each a column OID followed by
// `index` (".5" or ".5.3"), gives its column a value of the kind the column
// holds on `model`.
[[nodiscard]] bool AclRequestFitsColumns(std::string_view model,
                                         const framework::SetRequest& request,
                                         std::string_view index);

}  // namespace corvane
