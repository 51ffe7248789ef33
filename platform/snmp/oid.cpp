// Object identifiers as text: the only form in which callers and fixture
// files name them.
#include <algorithm>

#include "platform/snmp/text_fields.h"
#include "platform/snmp/transport.h"

namespace platform::snmp {

// Drops one leading dot, then reads dot-separated arcs until none is left, so ".1.3.6" gives {1,
// 3, 6}; empty text, or text that is only a dot, gives nothing.
std::optional<Oid> ParseOid(std::string_view text) {
  if (!text.empty() && text.front() == '.')
    text.remove_prefix(1);
  if (text.empty())
    return std::nullopt;
  Oid oid;
  for (;;) {
    const std::size_t dot = text.find('.');
    const auto arc = ParseUint32(text.substr(0, dot));
    // The count is checked before each push, so an OID keeps at most kMaxOidArcs arcs and a longer
    // text fails whole.
    if (!arc || oid.size() == kMaxOidArcs)
      return std::nullopt;
    oid.push_back(*arc);
    if (dot == std::string_view::npos)
      return oid;
    text.remove_prefix(dot + 1);
  }
}

// Writes no leading dot; an empty OID gives empty text.
std::string FormatOid(const Oid& oid) {
  std::string text;
  for (std::uint32_t arc : oid) {
    if (!text.empty())
      text += '.';
    text += std::to_string(arc);
  }
  return text;
}

bool IsBelow(const Oid& oid, const Oid& column) {
  // Only a strictly longer OID counts, so the column itself is not below itself.
  return oid.size() > column.size() && std::equal(column.begin(), column.end(), oid.begin());
}

}  // namespace platform::snmp
