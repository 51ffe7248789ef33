/*
 * Turns _TzOidTable records into a CSnmpClass session whose variables hold each record's OID text,
 * type and code; the caller then fills in the value texts. SendSnmp converts every variable into
 * one binding of a single SNMP set request, using the write community. It sends that request once
 * through the process's current transport. If any variable's OID or value text does not parse,
 * nothing is sent. The result is the agent's error status, or kTzUnsupported, kTzNotSent or
 * kTzNoAnswer.
 */
#include "platform/snmp/tz_snmp_class.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/base/hex.h"
#include "platform/base/wait_notice.h"
#include "platform/snmp/text_fields.h"
#include "platform/snmp/transport.h"
#include "platform/snmp/tz_snmp_setup.h"

namespace {

using platform::snmp::Value;
using platform::snmp::ValueKind;

// strnlen stops at `size`, so a field that fills all its bytes without a terminator still gives a
// bounded string.
std::string TextOfField(const char* field, std::size_t size) {
  // The field need not hold its terminator: read no further than its size.
  return std::string(field, strnlen(field, size));
}

// The value a variable carries; nothing when its record's type and code do
// not go together or the text does not read as they say.
std::optional<Value> ValueOf(const CSnmpOid& variable) {
  // Only two type and code pairs carry a value: integer with decimal, and octets with hex. Any
  // other pair gives nothing, so the whole send is refused.
  if (variable.m_nType == kTzTypeInteger && variable.m_nCode == kTzCodeDecimal) {
    const std::optional<std::int32_t> number = platform::snmp::ParseInt32(variable.m_strValue);
    if (!number)
      return std::nullopt;
    return Value{.kind = ValueKind::kInteger, .number = *number, .bytes = {}};
  }
  if (variable.m_nType == kTzTypeOctets && variable.m_nCode == kTzCodeHex) {
    // Text that is not whole hex bytes, such as an odd digit count or a "G", decodes to nothing.
    // The tests show "0011aabbccdd" becoming six bytes.
    std::optional<std::string> bytes = platform::HexDecode(variable.m_strValue);
    if (!bytes)
      return std::nullopt;
    return Value{.kind = ValueKind::kOctetString, .number = 0, .bytes = std::move(*bytes)};
  }
  return std::nullopt;
}

}  // namespace

bool SetTzOid(_TzOidTable& record, std::string_view oid) {
  // One byte is kept for the terminator, so the field takes at most its size minus one characters.
  // The field is cleared on refusal so that a failed call never leaves an earlier or shortened OID
  // behind.
  if (oid.size() >= sizeof(record.oid)) {
    record.oid[0] = '\0';
    return false;
  }
  std::copy(oid.begin(), oid.end(), record.oid);
  record.oid[oid.size()] = '\0';
  return true;
}

CSnmpClass::CSnmpClass(CWnd*, std::string agentIp, std::string, std::string writeCommunity,
                       int count, const _TzOidTable* records, std::string)
    : agentIp_(std::move(agentIp)), writeCommunity_(std::move(writeCommunity)) {
  // With null records or a count of 0 or less, there are no variables, and SendSnmp then answers
  // kTzNotSent.
  if (!records)
    return;
  for (int at = 0; at < count; ++at) {
    const _TzOidTable& record = records[at];
    variables_.emplace_back(TextOfField(record.oid, sizeof(record.oid)), record.type, record.code);
  }
}

CSnmpClass::~CSnmpClass() = default;

unsigned long CSnmpClass::SendSnmp(std::uint16_t pduType) {
  // Every PDU type other than a set request is answered before any parsing or sending.
  if (pduType != kTzPduSetRequest)
    return kTzUnsupported;
  platform::snmp::Request request{
      .type = platform::snmp::PduType::kSet, .community = writeCommunity_, .bindings = {}};
  for (const CSnmpOid& variable : variables_) {
    std::optional<platform::snmp::Oid> oid = platform::snmp::ParseOid(variable.m_strOid);
    std::optional<Value> value = ValueOf(variable);
    // The first variable that does not parse stops the call, so a partial request is never sent.
    if (!oid || !value)
      return kTzNotSent;
    request.bindings.push_back({std::move(*oid), std::move(*value)});
  }
  if (request.bindings.empty())
    return kTzNotSent;
  // The wait notice comes before the exchange, as the transport's contract requires of sessions.
  platform::NoticeComingWait();
  const std::optional<platform::snmp::Response> response =
      platform::snmp::CurrentTransport()->Exchange(agentIp_, request,
                                                   platform::snmp::TzSnmpTimeout());
  if (!response)
    return kTzNoAnswer;
  // An answer that names other objects does not answer this request.
  const bool echoed =
      std::equal(request.bindings.begin(), request.bindings.end(), response->bindings.begin(),
                 response->bindings.end(),
                 [](const auto& asked, const auto& answered) { return asked.oid == answered.oid; });
  if (!echoed)
    return kTzNoAnswer;
  // The error status goes out as it is: 0 for no error, and for example 3 when the agent answers
  // badValue.
  return static_cast<unsigned long>(response->errorStatus);
}
