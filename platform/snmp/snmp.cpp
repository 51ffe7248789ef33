// Binding lists and sessions: caller texts become typed bindings here, and
// only complete lists reach the transport.
#include "platform/snmp/snmp.h"

#include <algorithm>

#include "platform/base/wait_notice.h"
#include "platform/snmp/text_fields.h"

using platform::snmp::Oid;
using platform::snmp::PduType;
using platform::snmp::Value;
using platform::snmp::ValueKind;

namespace {

constexpr int kOk = 0;
constexpr int kFailed = -1;

// The binding's value for a type and caller text, or nothing when the text
// does not fit the type.
std::optional<Value> ValueFromText(int type, std::string_view text) {
  switch (type) {
    case SNMP_VALUE_INTEGER:
      if (const auto number = platform::snmp::ParseInt32(text))
        return Value{.kind = ValueKind::kInteger, .number = *number};
      return std::nullopt;
    case SNMP_VALUE_OCTETS:
      return Value{.kind = ValueKind::kOctetString, .bytes = std::string(text)};
    case SNMP_VALUE_COLUMN:
      return Value{};
    case SNMP_VALUE_IPADDRESS:
      if (auto bytes = platform::snmp::ParseIpv4(text))
        return Value{.kind = ValueKind::kIpAddress, .bytes = std::move(*bytes)};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string ValueText(const Value& value) {
  switch (value.kind) {
    case ValueKind::kInteger:
    case ValueKind::kCounter:
    case ValueKind::kGauge:
    case ValueKind::kTimeTicks:
      return std::to_string(value.number);
    case ValueKind::kIpAddress:
      return platform::snmp::FormatIpv4(value.bytes);
    case ValueKind::kNull:
      return {};
    case ValueKind::kOctetString:
    case ValueKind::kObjectId:
    case ValueKind::kOpaque:
      break;
  }
  return value.bytes;
}

// True when `answer` names the OIDs of `asked`, in the same order: RFC 1157
// (4.1.2, 4.1.5) has an agent echo a GetRequest's or SetRequest's bindings,
// with an error or without. Anything else answers another question, so it
// must not pass for this one's values or success.
bool NamesAskedOids(const platform::snmp::Response& answer,
                    const std::vector<platform::snmp::VarBind>& asked) {
  return std::ranges::equal(answer.bindings, asked, {}, &platform::snmp::VarBind::oid,
                            &platform::snmp::VarBind::oid);
}

PduType PduTypeOf(int type) {
  switch (type) {
    case SNMP_TYPE_GETNEXT:
      return PduType::kGetNext;
    case SNMP_TYPE_SET:
      return PduType::kSet;
    default:
      return PduType::kGet;
  }
}

}  // namespace

CSnmp::~CSnmp() = default;

void CSnmp::clearVarBindList() {
  bindings_.clear();
  complete_ = true;
}

int CSnmp::addValue(std::string_view oid, int type, std::string_view value) {
  auto parsed = platform::snmp::ParseOid(oid);
  auto typed = ValueFromText(type, value);
  if (!parsed || !typed) {
    complete_ = false;
    return kFailed;
  }
  bindings_.push_back({.oid = std::move(*parsed), .value = std::move(*typed)});
  return kOk;
}

int CSnmp::addValue(std::string_view oid, int type, std::nullptr_t) {
  return addValue(oid, type, std::string_view());
}

int CSnmp::addValue(std::string_view oid, int type, const unsigned char* bytes, int length) {
  const bool bytesValid = length == 0 || (length > 0 && bytes != nullptr);
  if (type != SNMP_VALUE_OCTETS || !bytesValid) {
    complete_ = false;
    return kFailed;
  }
  const std::string_view text = length == 0 ? std::string_view()
                                            : std::string_view(reinterpret_cast<const char*>(bytes),
                                                               static_cast<std::size_t>(length));
  return addValue(oid, type, text);
}

int CSnmp::getErrorStatus(int& status, int& index) const {
  status = static_cast<int>(errorStatus_);
  index = static_cast<int>(errorIndex_);
  return kOk;
}

int CSnmp::getVarBindCount() const {
  return static_cast<int>(bindings_.size());
}

int CSnmp::getOid(int index, std::string& oid) const {
  if (index < 0 || static_cast<std::size_t>(index) >= bindings_.size())
    return kFailed;
  oid = platform::snmp::FormatOid(bindings_[static_cast<std::size_t>(index)].oid);
  return kOk;
}

int CSnmp::getValue(int index, std::string& value) const {
  if (index < 0 || static_cast<std::size_t>(index) >= bindings_.size())
    return kFailed;
  value = ValueText(bindings_[static_cast<std::size_t>(index)].value);
  return kOk;
}

std::unique_ptr<CSnmp> CSnmp::FromResponse(platform::snmp::Response response) {
  auto list = std::make_unique<CSnmp>();
  list->bindings_ = std::move(response.bindings);
  list->errorStatus_ = response.errorStatus;
  list->errorIndex_ = response.errorIndex;
  return list;
}

CSnmpV1::CSnmpV1(int /*reserved*/) {}

CSnmpV1::~CSnmpV1() = default;

int CSnmpV1::setType(int type) {
  if (type != SNMP_TYPE_GET && type != SNMP_TYPE_GETNEXT && type != SNMP_TYPE_SET)
    return kFailed;
  type_ = type;
  return kOk;
}

void CSnmpV1::setCommunity(std::string_view community) {
  community_ = community;
}

int CSnmpV1::send(std::string_view agentIp, std::unique_ptr<CSnmp>& response, int timeoutMs) {
  response.reset();
  auto answer = Exchange(agentIp, PduTypeOf(type_), bindings_, timeoutMs);
  if (!answer)
    return kFailed;
  response = FromResponse(std::move(*answer));
  return kOk;
}

std::optional<platform::snmp::Response> CSnmpV1::Exchange(
    std::string_view agentIp, PduType type, const std::vector<platform::snmp::VarBind>& bindings,
    int timeoutMs) const {
  const auto address = platform::snmp::ParseIpv4(agentIp);
  if (bindings.empty() || !complete_ || !address)
    return std::nullopt;
  platform::snmp::Request request{.type = type, .community = community_, .bindings = bindings};
  // RFC 1157, section 4.1.2: a GetRequest's values are ignored; they go out
  // as NULL whatever the caller added.
  if (type != PduType::kSet) {
    for (auto& binding : request.bindings)
      binding.value = Value{};
  }
  const auto timeout = std::chrono::milliseconds(std::max(timeoutMs, 0));
  platform::NoticeComingWait();
  // Every transport sees one spelling of the address ("010.0.0.2" is 10.0.0.2).
  auto answer = platform::snmp::CurrentTransport()->Exchange(platform::snmp::FormatIpv4(*address),
                                                             request, timeout);
  // A GETNEXT answer names later objects by design; its walker checks them.
  if (answer && type != PduType::kGetNext && !NamesAskedOids(*answer, bindings))
    return std::nullopt;
  return answer;
}
