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
  bool writable = true;
  std::optional<SetBinding> binding;  // none: the switch holds the page's value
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
      if (HighestNumberIn(ports) > HighestPortOfBitmap(width))
        return {.writable = false};
      return {.binding = OctetsBinding(column.oid, PortListToBitmap(ports, width))};
    }
    case CreatedValue::kName:
      if (NameOf(column.bytes) == NameOf(held))
        return {};
      return {.binding = SetBinding{column.oid, SNMP_VALUE_OCTETS, column.bytes}};
  }
  return {.writable = false};
}

// What a switch that answered noSuchName at `errorIndex` of `bindings` holds.
HeldRowState NoSuchNameState(int errorIndex, int bindings) {
  // A switch that holds the row has its status: noSuchName of a column then
  // says a column is missing from a row it holds.
  const bool namesColumn = errorIndex > kStatusPosition && errorIndex <= bindings;
  return namesColumn ? HeldRowState::kUnclear : HeldRowState::kLacks;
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

HeldRowAnswer AskHeldRow(const std::string& agentIp, std::string_view readCommunity,
                         const CreatedRow& row) {
  CSnmpV1 session;
  (void)session.setType(SNMP_TYPE_GET);
  session.setCommunity(readCommunity);
  bool complete = session.addValue(row.statusOid, SNMP_VALUE_COLUMN, nullptr) == 0;
  for (const CreatedColumn& column : row.columns)
    complete = session.addValue(column.oid, SNMP_VALUE_COLUMN, nullptr) == 0 && complete;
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
  const int asked = response->getVarBindCount();
  if (status == platform::snmp::kNoSuchName)
    return {.state = NoSuchNameState(errorIndex, asked)};
  if (status != platform::snmp::kNoError)
    return {.state = HeldRowState::kUnclear};
  // The library took the answer: it names every object asked, in order.
  const auto& bindings = response->bindings();
  const platform::snmp::Value& rowStatus = bindings.front().value;
  if (rowStatus.kind != platform::snmp::ValueKind::kInteger)
    return {.state = HeldRowState::kUnclear};
  if (rowStatus.number < kFirstRowState || rowStatus.number > kLastRowState)
    return {.state = HeldRowState::kLacks};
  HeldRowAnswer answer{.state = HeldRowState::kHolds, .values = WalkRow(row.columns.size())};
  for (std::size_t i = 0; i < row.columns.size(); ++i) {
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
    if (!change.writable)
      return {.what = RowToSend::kWithheld};
    if (change.binding)
      changes.push_back(std::move(*change.binding));
  }
  if (changes.empty())
    return {.what = RowToSend::kNothing};
  return {.what = RowToSend::kRequest, .request = std::move(changes)};
}

SetOutcome DeliverCreatedRow(SwitchWriter& writer, std::string_view readCommunity,
                             const CreatedRow& row) {
  const RowForSwitch delivery =
      RowRequestFor(row, AskHeldRow(writer.AgentIp(), readCommunity, row));
  switch (delivery.what) {
    case RowToSend::kRequest:
      return writer.Deliver(delivery.request);
    case RowToSend::kNothing:
      return SetOutcome::kTaken;
    case RowToSend::kWithheld:
      return writer.CountFailed(SetOutcome::kNotSent);
    case RowToSend::kNoAnswer:
      break;
  }
  return writer.CountFailed(SetOutcome::kNoAnswer);
}

}  // namespace framework
