// Table walks: one GETNEXT per row carrying every column, as net-snmp's
// snmptable walks. Each answer gives one row: the smallest index among the
// columns' answers that are still in their column. A column whose answer lies
// past that row has no value in it (a sparse column, a row it lacks); a
// column whose answer left it has ended. Every column is then asked again
// from that row (RFC 1157, section 4.1.3), so a column that ran ahead goes on
// from where it stands and no value is ever shown in another row than its
// own. A walk ends for good when every column has ended or at the first
// answer that is not a next row, and after kMaxWalkRows rows: an agent that
// keeps finding a next row (a bug, or an attack) must not keep a reader
// walking and filling memory forever.
#include <algorithm>
#include <optional>
#include <span>

#include "platform/snmp/snmp.h"

using platform::snmp::IsBelow;
using platform::snmp::Oid;
using platform::snmp::PduType;
using platform::snmp::Response;
using platform::snmp::VarBind;

namespace {

constexpr int kRow = 0;
constexpr int kEnd = 1;

// The arcs of `oid` after `column`: the index of the table row it names.
std::span<const std::uint32_t> IndexOf(const Oid& oid, const Oid& column) {
  return std::span(oid).subspan(column.size());
}

Oid Instance(const Oid& column, std::span<const std::uint32_t> index) {
  Oid oid = column;
  oid.insert(oid.end(), index.begin(), index.end());
  return oid;
}

// The index of the row `response` gives: the smallest among the bindings
// still in their columns. Nothing when the agent showed the table's end
// (`reachedEnd`: every column has ended, or noSuchName, SNMP v1's answer
// past its last object), or when the answer is no next row at all (another
// error status, another number of bindings, a binding that is not past what
// was asked): an agent that answers so must not make the walk loop.
std::optional<Oid> NextRowIndex(const Response& response, const std::vector<Oid>& columns,
                                const std::vector<Oid>& cursor, bool& reachedEnd) {
  reachedEnd = response.errorStatus == platform::snmp::kNoSuchName;
  if (response.errorStatus != platform::snmp::kNoError ||
      response.bindings.size() != columns.size())
    return std::nullopt;
  std::optional<Oid> row;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Oid& oid = response.bindings[i].oid;
    if (!(cursor[i] < oid))
      return std::nullopt;
    if (!IsBelow(oid, columns[i]))
      continue;  // the column has ended
    const auto index = IndexOf(oid, columns[i]);
    if (!row || std::ranges::lexicographical_compare(index, *row))
      row = Oid(index.begin(), index.end());
  }
  reachedEnd = !row;
  return row;
}

// One binding per column: its answer where it names row `index`, else the
// column's instance in that row without a value.
std::vector<VarBind> RowOf(std::vector<VarBind> answered, const std::vector<Oid>& columns,
                           const Oid& index) {
  std::vector<VarBind> row;
  row.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    VarBind& binding = answered[i];
    if (IsBelow(binding.oid, columns[i]) &&
        std::ranges::equal(IndexOf(binding.oid, columns[i]), index))
      row.push_back(std::move(binding));
    else
      row.push_back({.oid = Instance(columns[i], index)});
  }
  return row;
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
  const std::optional<Oid> index =
      answer ? NextRowIndex(*answer, columns_, cursor_, reachedEnd_) : std::nullopt;
  if (!index) {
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
    cursor_[i] = Instance(columns_[i], *index);
  answer->bindings = RowOf(std::move(answer->bindings), columns_, *index);
  row = CSnmp::FromResponse(std::move(*answer));
  return kRow;
}
