/*
 * Turns SET bindings into the short texts that tests compare. SetValueText and CallerValueText map
 * a value to its notation, and DescribeBindings joins the per-binding texts with blanks using a
 * caller-given CellName. RowColumns builds a CellName that strips a table prefix and an index
 * suffix from the dotted OID.
 */
#include "platform/snmp/testing/set_log_text.h"

#include <utility>

#include "platform/base/hex.h"
#include "platform/snmp/snmp.h"
#include "platform/snmp/text_fields.h"

namespace platform::snmp {

std::string SetValueText(const Value& value) {
  switch (value.kind) {
    case ValueKind::kInteger:
    case ValueKind::kCounter:
    case ValueKind::kGauge:
    case ValueKind::kTimeTicks:
      return "i" + std::to_string(value.number);
    case ValueKind::kOctetString:
    case ValueKind::kOpaque:
      // Upper-case hex: the bytes 0A 0B read x0A0B.
      return "x" + HexEncode(value.bytes, HexCase::kUpper);
    case ValueKind::kIpAddress:
      return "a" + FormatIpv4(value.bytes);
    case ValueKind::kObjectId:
      // The bytes are appended as they are stored, with no conversion.
      return "o" + value.bytes;
    case ValueKind::kNull:
      break;
  }
  // kNull falls through to this line and is written as null.
  return "null";
}

std::string CallerValueText(int type, std::string_view text) {
  switch (type) {
    case SNMP_VALUE_INTEGER:
      return "i" + std::string(text);
    case SNMP_VALUE_IPADDRESS:
      return "a" + std::string(text);
    case SNMP_VALUE_OCTETS:
      return "x" + HexEncode(text, HexCase::kUpper);
    default:
      return "?" + std::to_string(type);
  }
}

std::string DescribeBindings(std::span<const VarBind> bindings, const CellName& cellName) {
  std::string text;
  for (const VarBind& binding : bindings) {
    if (!text.empty())
      text += ' ';
    const std::optional<std::string> cell = cellName(binding.oid);
    // An OID that is not named is written as ? followed by its dotted form.
    text += cell ? *cell + ":" + SetValueText(binding.value) : "?" + FormatOid(binding.oid);
  }
  return text;
}

std::string DescribeSetLog(const std::vector<ReceivedSet>& log, const CellName& cellName) {
  std::vector<VarBind> bindings;
  bindings.reserve(log.size());
  for (const ReceivedSet& set : log)
    bindings.push_back(set.binding);
  return DescribeBindings(bindings, cellName);
}

CellName RowColumns(std::string table, std::string index) {
  return [head = std::move(table) + ".",
          tail = "." + std::move(index)](const Oid& oid) -> std::optional<std::string> {
    const std::string text = FormatOid(oid);
    // The length test requires at least one character between prefix and suffix, so table.index
    // with no column arcs is not named.
    if (text.size() <= head.size() + tail.size() || !text.starts_with(head) ||
        !text.ends_with(tail))
      return std::nullopt;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
  };
}

}  // namespace platform::snmp
