/*
 * Checks the text of an ID before it extends an OID.
 */
#include "acl/switch/oid_index.h"

#include <optional>

#include "platform/base/decimal_text.h"

namespace corvane {

bool IsOidIndex(std::string_view text, int low, int high) {
  const std::optional<int> value = platform::DigitsValue(text);
  // A lone "0" may pass; "05" never does.
  return value && *value >= low && *value <= high && (text.size() == 1 || text[0] != '0');
}

}  // namespace corvane
