// Building the SetRequests of table rows: the OID of a column's instance and
// the request of one port row. Pure functions, usable on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/conversions/oid_index.h"
#include "framework/switch_access/switch_io.h"

namespace framework {

// `column`, ".", `index`: the OID of the column's instance in one row.
[[nodiscard]] std::string InstanceOid(std::string_view column, std::string_view index);

// The request of a port row: what `bindingsOf(index)` gives for the row's
// port as OID index (PortIndex). A port that is no port number gives the
// empty request, which is never sent and fails the switch.
template <class BindingsOf>
[[nodiscard]] SetRequest PortRowRequest(std::string_view port, BindingsOf bindingsOf) {
  const std::optional<std::string> index = PortIndex(port);
  if (!index)
    return {};
  return bindingsOf(*index);
}

}  // namespace framework
