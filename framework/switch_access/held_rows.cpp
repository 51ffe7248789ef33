#include "framework/switch_access/held_rows.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "framework/conversions/port_list_check.h"
#include "platform/snmp/access_options.h"

namespace framework {
namespace {

// The row status comes first in the question, so that a switch lacking the
// row names it (noSuchName's error index counts bindings from 1).
constexpr int kStatusPosition = 1;

// The states a row can be read in (RFC 2579 RowStatus): active,
// notInService, notReady. The other values are orders, never read.
constexpr std::int64_t kFirstRowState = 1;
constexpr std::int64_t kLastRowState = 3;

// What the page makes of one column over the value a switch holds.
struct ColumnChange {
  std::optional<Withholding> withheld;  // the page cannot write its value over the one held
  std::optional<SetBinding> binding;    // none: the switch holds the page's value
};

// The ports a map names, one by one ("1,2,3,5"), whatever its width.
std::string PortsOf(std::string_view bytes) {
  return PortBitmapToList(BytesToHex(bytes)).text;
}

std::string_view NameOf(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

ColumnChange ChangeOf(const CreatedColumn& column, const std::string& held) {
  switch (column.kind) {
    case CreatedValue::kPortMap: {
      const std::string ports = PortsOf(column.bytes);
      if (ports == PortsOf(held))
        return {};
      const std::size_t width = held.empty() ? column.bytes.size() : held.size();
      // Never a map cut short: a port the switch's width cannot hold stays out.
      if (const int highest = HighestNumberIn(ports); highest > HighestPortOfBitmap(width)) {
        return {.withheld = Withholding{
                    .why = WithheldWhy::kMapTooNarrow, .port = highest, .mapBytes = width}};
      }
      return {.binding = OctetsBinding(column.oid, PortListToBitmap(ports, width))};
    }
    case CreatedValue::kName:
      if (NameOf(column.bytes) == NameOf(held))
        return {};
      return {.binding = SetBinding{column.oid, SNMP_VALUE_OCTETS, column.bytes}};
  }
  return {.withheld = Withholding{}};
}

// The status column's instance just before `status`: its last number
// lowered by one, or dropped where it is 0. Nothing for an OID that is not
// dotted numbers or has a single number.
std::optional<platform::snmp::Oid> InstanceBefore(const platform::snmp::Oid& status) {
  if (status.size() < 2)
    return std::nullopt;
  platform::snmp::Oid before = status;
  if (before.back() == 0)
    before.pop_back();
  else
    --before.back();
  return before;
}

// Whether a switch that answered the row's status with no state of a row
// lacks the row: one GetNextRequest from the instance just before it.
HeldRowState ConfirmAbsence(const std::string& agentIp, std::string_view readCommunity,
                            std::string_view statusOid) {
  const std::optional<platform::snmp::Oid> status = platform::snmp::ParseOid(statusOid);
  const std::optional<platform::snmp::Oid> before = status ? InstanceBefore(*status) : std::nullopt;
  if (!before)
    return HeldRowState::kUnclear;
  CSnmpV1 session;
  (void)session.setType(SNMP_TYPE_GETNEXT);
  session.setCommunity(readCommunity);
  if (session.addValue(platform::snmp::FormatOid(*before), SNMP_VALUE_COLUMN, nullptr) != 0)
    return HeldRowState::kUnclear;
  std::unique_ptr<CSnmp> response;
  (void)session.send(agentIp, response, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  if (!response)
    return HeldRowState::kNoAnswer;
  int errorStatus = 0;
  int errorIndex = 0;
  (void)response->getErrorStatus(errorStatus, errorIndex);
  if (errorStatus == platform::snmp::kNoSuchName && errorIndex == kStatusPosition)
    return HeldRowState::kLacks;  // nothing past the instance asked
  // The library does not check what a GETNEXT answer names: this question
  // does.
  const auto& bindings = response->bindings();
  if (errorStatus != platform::snmp::kNoError || bindings.size() != 1)
    return HeldRowState::kUnclear;
  // The row's own status: the switch holds the row, in no state it names.
  return bindings.front().oid > *status ? HeldRowState::kLacks : HeldRowState::kUnclear;
}

}  // namespace

CreatedColumn CreatedColumnOf(const SetBinding& binding, CreatedValue kind) {
  return {.oid = binding.oid, .kind = kind, .bytes = binding.value};
}

SetRequest WholeRowRequest(const CreatedRow& row) {
  SetRequest request;
  for (const CreatedColumn& column : row.columns)
    request.push_back({column.oid, SNMP_VALUE_OCTETS, column.bytes});
  request.push_back(IntegerBinding(row.statusOid, kRowCreateAndGo));
  return request;
}

RowQuestion QuestionOf(const CreatedRow& row) {
  RowQuestion question{.statusOid = row.statusOid};
  for (const CreatedColumn& column : row.columns)
    question.columnOids.push_back(column.oid);
  return question;
}

HeldRowAnswer AskHeldRow(const std::string& agentIp, std::string_view readCommunity,
                         const RowQuestion& question) {
  CSnmpV1 session;
  (void)session.setType(SNMP_TYPE_GET);
  session.setCommunity(readCommunity);
  bool complete = session.addValue(question.statusOid, SNMP_VALUE_COLUMN, nullptr) == 0;
  for (const std::string& column : question.columnOids)
    complete = session.addValue(column, SNMP_VALUE_COLUMN, nullptr) == 0 && complete;
  // An index the library cannot write asks nothing, and tells nothing.
  if (!complete)
    return {.state = HeldRowState::kUnclear};
  std::unique_ptr<CSnmp> response;
  (void)session.send(agentIp, response, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  if (!response)
    return {};
  int status = 0;
  int errorIndex = 0;
  (void)response->getErrorStatus(status, errorIndex);
  // noSuchName of the status says the row is missing; of a column, that a
  // column is missing from a row the switch may hold; of no binding, nothing.
  if (status == platform::snmp::kNoSuchName && errorIndex == kStatusPosition)
    return {.state = HeldRowState::kLacks};
  if (status != platform::snmp::kNoError)
    return {.state = HeldRowState::kUnclear};
  // The library took the answer: it names every object asked, in order.
  const auto& bindings = response->bindings();
  const platform::snmp::Value& rowStatus = bindings.front().value;
  if (rowStatus.kind != platform::snmp::ValueKind::kInteger)
    return {.state = HeldRowState::kUnclear};
  if (rowStatus.number < kFirstRowState || rowStatus.number > kLastRowState)
    return {.state = ConfirmAbsence(agentIp, readCommunity, question.statusOid)};
  HeldRowAnswer answer{.state = HeldRowState::kHolds,
                       .values = WalkRow(question.columnOids.size())};
  for (std::size_t i = 0; i < question.columnOids.size(); ++i) {
    if (bindings[i + 1].value.kind == platform::snmp::ValueKind::kOctetString)
      (void)response->getValue(static_cast<int>(i + 1), answer.values[i]);
    else
      answer.values.MarkNotRead(i);
  }
  return answer;
}

RowForSwitch RowRequestFor(const CreatedRow& row, const HeldRowAnswer& answer) {
  switch (answer.state) {
    case HeldRowState::kNoAnswer:
      return {.what = RowToSend::kNoAnswer};
    case HeldRowState::kUnclear:
      return {.what = RowToSend::kWithheld};
    case HeldRowState::kLacks:
      return {.what = RowToSend::kRequest, .request = WholeRowRequest(row)};
    case HeldRowState::kHolds:
      break;
  }
  SetRequest changes;
  for (std::size_t i = 0; i < row.columns.size(); ++i) {
    if (!answer.values.IsRead(i))
      return {.what = RowToSend::kWithheld};
    ColumnChange change = ChangeOf(row.columns[i], answer.values[i]);
    if (change.withheld)
      return {.what = RowToSend::kWithheld, .withheld = *change.withheld};
    if (change.binding)
      changes.push_back(std::move(*change.binding));
  }
  if (changes.empty())
    return {.what = RowToSend::kNothing};
  return {.what = RowToSend::kRequest, .request = std::move(changes)};
}

CreatedRowOutcome DeliverCreatedRow(SwitchWriter& writer, std::string_view readCommunity,
                                    const CreatedRow& row) {
  const RowForSwitch delivery =
      RowRequestFor(row, AskHeldRow(writer.AgentIp(), readCommunity, QuestionOf(row)));
  switch (delivery.what) {
    case RowToSend::kRequest:
      return {.outcome = writer.Deliver(delivery.request)};
    case RowToSend::kNothing:
      return {.outcome = SetOutcome::kTaken};
    case RowToSend::kWithheld:
      return {.outcome = writer.CountFailed(SetOutcome::kNotSent), .withheld = delivery.withheld};
    case RowToSend::kNoAnswer:
      break;
  }
  return {.outcome = writer.CountFailed(SetOutcome::kNoAnswer)};
}

}  // namespace framework
