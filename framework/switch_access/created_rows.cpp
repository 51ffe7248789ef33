/*
 * Decides what a row the page creates should become on one switch, then sends it.
 * DeliverCreatedRow asks the switch for the row's status and columns. RowRequestFor turns the
 * answer into the whole row, only the differing columns, nothing, or a withholding, with ChangeOf
 * comparing each column by its kind. The writer then sends the request or counts the switch as
 * failed.
 */
#include "framework/switch_access/created_rows.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "framework/conversions/port_list_check.h"

namespace framework {
namespace {

// What the page makes of one column over the value a switch holds.
struct ColumnChange {
  std::optional<Withholding> withheld;  // the page cannot write its value over the one held
  std::optional<SetBinding> binding;    // none: the switch holds the page's value
};

// The ports a map names, one by one ("1,2,3,5"), whatever its width.
std::string PortsOf(std::string_view bytes) {
  // Comparing port lists rather than bytes lets maps of different widths that name the same ports
  // count as equal.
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
      // A held map answered with no bytes takes the page's own width.
      const std::size_t width = held.empty() ? column.bytes.size() : held.size();
      // Never a map cut short: a port the switch's width cannot hold stays out.
      if (const int highest = HighestNumberIn(ports); highest > HighestPortOfBitmap(width)) {
        return {.withheld = Withholding{
                    .why = WithheldWhy::kMapTooNarrow, .port = highest, .mapBytes = width}};
      }
      // The page's ports are rebuilt into a map of the held width, so the switch gets a value as
      // wide as the one it holds.
      return {.binding = OctetsBinding(column.oid, PortListToBitmap(ports, width))};
    }
    case CreatedValue::kName:
      if (NameOf(column.bytes) == NameOf(held))
        return {};
      return {.binding = SetBinding{column.oid, SNMP_VALUE_OCTETS, column.bytes}};
  }
  // Reached only for a kind outside the enum's two values; it withholds with the default reason
  // kUnclear.
  return {.withheld = Withholding{}};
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
    // A single unread column withholds the whole row with the default kUnclear reason, and no
    // partial request goes.
    if (!answer.values.IsRead(i))
      return {.what = RowToSend::kWithheld};
    ColumnChange change = ChangeOf(row.columns[i], answer.values[i]);
    if (change.withheld)
      return {.what = RowToSend::kWithheld, .withheld = *change.withheld};
    if (change.binding)
      changes.push_back(std::move(*change.binding));
  }
  // A held row's status is never added, so when every column matches nothing is sent.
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
      return {.what = delivery.what, .outcome = writer.Deliver(delivery.request)};
    case RowToSend::kNothing:
      // Nothing is sent, yet the outcome is kTaken since the switch already holds the row as
      // listed.
      return {.what = delivery.what, .outcome = SetOutcome::kTaken};
    case RowToSend::kWithheld:
      return {.what = delivery.what,
              .outcome = writer.CountFailed(SetOutcome::kNotSent),
              .withheld = delivery.withheld};
    case RowToSend::kNoAnswer:
      break;
  }
  // The kNoAnswer case breaks to here, and CountFailed records the switch as failed with
  // kNoAnswer.
  return {.what = RowToSend::kNoAnswer, .outcome = writer.CountFailed(SetOutcome::kNoAnswer)};
}

}  // namespace framework
