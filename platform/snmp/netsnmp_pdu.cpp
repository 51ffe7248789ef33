// net-snmp holds numbers in C longs and OID arcs in `oid` (an unsigned
// long); SNMP v1 numbers are 32 bits (RFC 1155, section 3.2.3).
#include "platform/snmp/netsnmp_pdu.h"

namespace platform::snmp {
namespace {

// Keeps the low 32 bits, the width of SNMP v1's unsigned kinds.
constexpr std::uint64_t kUint32Mask = 0xFFFFFFFFu;
constexpr std::size_t kIpv4AddressBytes = 4;

// Copies the arcs one by one into the library's oid type.
std::vector<oid> LibraryOid(const Oid& arcs) {
  return {arcs.begin(), arcs.end()};
}

// Adds one binding to `pdu`; false when the value cannot be encoded.
bool AddBinding(netsnmp_pdu* pdu, const VarBind& binding) {
  const std::vector<oid> name = LibraryOid(binding.oid);
  const Value& value = binding.value;
  // add is true when the library appended the binding; a null return counts as failure. name stays
  // alive across every call made through add.
  const auto add = [&](u_char type, const void* data, std::size_t length) {
    return snmp_pdu_add_variable(pdu, name.data(), name.size(), type, data, length) != nullptr;
  };
  switch (value.kind) {
    case ValueKind::kNull:
      return add(ASN_NULL, nullptr, 0);
    case ValueKind::kInteger: {
      // value.number is narrowed to long; sizeof number gives the library its width.
      const long number = static_cast<long>(value.number);
      return add(ASN_INTEGER, &number, sizeof number);
    }
    case ValueKind::kCounter:
    case ValueKind::kGauge:
    case ValueKind::kTimeTicks: {
      const u_char type = value.kind == ValueKind::kCounter ? ASN_COUNTER
                          : value.kind == ValueKind::kGauge ? ASN_GAUGE
                                                            : ASN_TIMETICKS;
      // Unsigned kinds keep only the low 32 bits: -1 becomes 0xFFFFFFFF, and 2^32+5 becomes 5.
      const auto number =
          static_cast<u_long>(static_cast<std::uint64_t>(value.number) & kUint32Mask);
      return add(type, &number, sizeof number);
    }
    case ValueKind::kOctetString:
      return add(ASN_OCTET_STR, value.bytes.data(), value.bytes.size());
    case ValueKind::kOpaque:
      return add(ASN_OPAQUE, value.bytes.data(), value.bytes.size());
    case ValueKind::kIpAddress:
      // An address of any length other than four bytes fails the binding, and with it the whole
      // request.
      return value.bytes.size() == kIpv4AddressBytes &&
             add(ASN_IPADDRESS, value.bytes.data(), value.bytes.size());
    case ValueKind::kObjectId: {
      // Object ids travel as dotted text in bytes and are parsed back into arcs; unparsable text
      // fails. The length passed is in bytes, the arc count times sizeof(oid).
      const auto target = ParseOid(value.bytes);
      if (!target)
        return false;
      const std::vector<oid> arcs = LibraryOid(*target);
      return add(ASN_OBJECT_ID, arcs.data(), arcs.size() * sizeof(oid));
    }
  }
  // Reached only for a kind value outside the enumerators.
  return false;
}

Value ValueOf(const netsnmp_variable_list& variable) {
  const auto bytes = [&] {
    // Copies val_len bytes out of the library's buffer, so the Value owns its bytes.
    return std::string(reinterpret_cast<const char*>(variable.val.string), variable.val_len);
  };
  switch (variable.type) {
    case ASN_INTEGER:
      return {.kind = ValueKind::kInteger, .number = *variable.val.integer};
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS: {
      const ValueKind kind = variable.type == ASN_COUNTER ? ValueKind::kCounter
                             : variable.type == ASN_GAUGE ? ValueKind::kGauge
                                                          : ValueKind::kTimeTicks;
      // The library's long is masked to 32 bits, so the result is always between 0 and 2^32-1 in
      // the int64.
      const auto number = static_cast<std::uint64_t>(*variable.val.integer) & kUint32Mask;
      return {.kind = kind, .number = static_cast<std::int64_t>(number)};
    }
    case ASN_OCTET_STR:
      return {.kind = ValueKind::kOctetString, .bytes = bytes()};
    case ASN_OPAQUE:
      return {.kind = ValueKind::kOpaque, .bytes = bytes()};
    case ASN_IPADDRESS:
      return {.kind = ValueKind::kIpAddress, .bytes = bytes()};
    case ASN_OBJECT_ID: {
      // val_len counts bytes: 7 arcs of 8-byte oid give val_len 56, and so 7 arcs.
      const Oid arcs(variable.val.objid, variable.val.objid + variable.val_len / sizeof(oid));
      return {.kind = ValueKind::kObjectId, .bytes = FormatOid(arcs)};
    }
    default:
      // RFC 1157 knows no other kinds; the binding is kept, its value empty.
      return {};
  }
}

}  // namespace

netsnmp_pdu* BuildPdu(const Request& request) {
  // Any type other than Get or GetNext becomes a Set.
  const int command = request.type == PduType::kGet       ? SNMP_MSG_GET
                      : request.type == PduType::kGetNext ? SNMP_MSG_GETNEXT
                                                          : SNMP_MSG_SET;
  netsnmp_pdu* pdu = snmp_pdu_create(command);
  if (pdu == nullptr)
    return nullptr;
  for (const VarBind& binding : request.bindings) {
    // At the first binding that cannot be encoded, the partly built pdu is freed and null is
    // returned; the caller gets a pdu to own only on success.
    if (!AddBinding(pdu, binding)) {
      snmp_free_pdu(pdu);
      return nullptr;
    }
  }
  return pdu;
}

// Copies the status, the index and each binding in list order; the result holds no pointers into
// pdu.
Response ResponseOf(const netsnmp_pdu& pdu) {
  Response response{.errorStatus = pdu.errstat, .errorIndex = pdu.errindex};
  for (const netsnmp_variable_list* variable = pdu.variables; variable != nullptr;
       variable = variable->next_variable) {
    response.bindings.push_back({.oid = Oid(variable->name, variable->name + variable->name_length),
                                 .value = ValueOf(*variable)});
  }
  return response;
}

}  // namespace platform::snmp
