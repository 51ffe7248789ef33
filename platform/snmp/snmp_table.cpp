// Table walks: one GETNEXT per row carrying every column, each binding's OID
// the previous row's (RFC 1157, section 4.1.3), so the columns advance
// together. A walk ends for good at the first answer that is not a next row,
// and after kMaxWalkRows rows: an agent that keeps finding a next row (a bug,
// or an attack) must not keep a reader walking and filling memory forever.
#include <algorithm>
#include <span>

#include "platform/snmp/snmp.h"

using platform::snmp::IsBelow;
using platform::snmp::PduType;
using platform::snmp::Response;

namespace {

constexpr int kRow = 0;
constexpr int kEnd = 1;

// The arcs of `oid` after `column`: the index of the table row it names.
std::span<const std::uint32_t> IndexOf(const platform::snmp::Oid& oid,
                                       const platform::snmp::Oid& column) {
  return std::span(oid).subspan(column.size());
}

// True when every binding of `response` stays in its column, lies past the
// cursor and names the same index as the first: anything else means the
// table has ended (or the agent is confused, which must not make the walk
// loop). A row whose columns name different indexes (a sparse column, a
// misaligned agent) would show one table row's values as another's.
bool IsNextRow(const Response& response, const std::vector<platform::snmp::Oid>& columns,
               const std::vector<platform::snmp::Oid>& cursor) {
  if (response.errorStatus != platform::snmp::kNoError ||
      response.bindings.size() != columns.size())
    return false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto& oid = response.bindings[i].oid;
    if (!IsBelow(oid, columns[i]) || !(cursor[i] < oid) ||
        !std::ranges::equal(IndexOf(oid, columns[i]),
                            IndexOf(response.bindings[0].oid, columns[0])))
      return false;
  }
  return true;
}

}  // namespace

CSnmpTable::CSnmpTable(CSnmpV1& session, std::size_t maxRows)
    : session_(session), maxRows_(maxRows) {}

CSnmpTable::~CSnmpTable() = default;

int CSnmpTable::getNext(std::string_view agentIp, std::unique_ptr<CSnmp>& row, int timeoutMs) {
  row.reset();
  if (ended_)
    return kEnd;
  if (session_.type() == SNMP_TYPE_GET) {
    // A scalar read: one GetRequest, its answer the only row.
    ended_ = true;
    // Exchange has checked that the answer names the asked objects in order.
    auto answer = session_.Exchange(agentIp, PduType::kGet, session_.bindings_, timeoutMs);
    if (!answer || answer->errorStatus != platform::snmp::kNoError)
      return kEnd;
    row = CSnmp::FromResponse(std::move(*answer));
    return kRow;
  }
  if (session_.type() != SNMP_TYPE_GETNEXT) {
    ended_ = true;
    return kEnd;
  }
  if (!started_) {
    // The columns are those of the session when the walk starts: callers
    // build the walker first and add the columns afterwards.
    started_ = true;
    for (const auto& binding : session_.bindings_)
      columns_.push_back(binding.oid);
    cursor_ = columns_;
  }
  std::vector<platform::snmp::VarBind> request;
  request.reserve(cursor_.size());
  for (const auto& oid : cursor_)
    request.push_back({.oid = oid});
  auto answer = session_.Exchange(agentIp, PduType::kGetNext, request, timeoutMs);
  if (!answer || !IsNextRow(*answer, columns_, cursor_)) {
    ended_ = true;
    return kEnd;
  }
  if (rows_ == maxRows_) {
    ended_ = true;
    overran_ = true;
    return kEnd;
  }
  ++rows_;
  for (std::size_t i = 0; i < cursor_.size(); ++i)
    cursor_[i] = answer->bindings[i].oid;
  row = CSnmp::FromResponse(std::move(*answer));
  return kRow;
}
