#include "framework/switch_access/row_requests.h"

namespace framework {

std::string InstanceOid(std::string_view column, std::string_view index) {
  std::string oid(column);
  oid += '.';
  oid += index;
  return oid;
}

}  // namespace framework
