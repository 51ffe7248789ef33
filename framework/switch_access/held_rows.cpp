#include "framework/switch_access/held_rows.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/snmp/access_options.h"

namespace framework {
namespace {

// The row status comes first in the question, so that a switch lacking the
// row names it (noSuchName's error index counts bindings from 1).
constexpr std::size_t kStatusAt = 0;
constexpr int kStatusPosition = 1;

// The states a row can be read in (RFC 2579 RowStatus): active,
// notInService, notReady. The other values are orders, never read.
constexpr std::int64_t kFirstRowState = 1;
constexpr std::int64_t kLastRowState = 3;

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

// The row status as read (decimal text); nothing for one not read.
std::optional<std::int64_t> StatusOf(const WalkRow& values) {
  if (!values.IsRead(kStatusAt))
    return std::nullopt;
  const std::string& text = values[kStatusAt];
  std::int64_t status = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return status;
}

}  // namespace

HeldRowAnswer AskHeldRow(const std::string& agentIp, std::string_view readCommunity,
                         const RowQuestion& question) {
  std::vector<std::string> oids = {question.statusOid};
  oids.insert(oids.end(), question.columnOids.begin(), question.columnOids.end());
  std::vector<platform::snmp::ValueKind> kinds(oids.size(),
                                               platform::snmp::ValueKind::kOctetString);
  kinds[kStatusAt] = platform::snmp::ValueKind::kInteger;
  GetAnswer answer = GetValues(agentIp, readCommunity, oids, kinds);
  switch (answer.state) {
    case GetAnswer::State::kNoAnswer:
      return {.state = HeldRowState::kNoAnswer};
    case GetAnswer::State::kNotSent:
      // A question the library cannot send asks nothing, and tells nothing.
      return {.state = HeldRowState::kUnclear};
    case GetAnswer::State::kError:
      // noSuchName of the status says the row is missing; of a column, that
      // a column is missing from a row the switch may hold; of no binding,
      // nothing.
      if (answer.errorStatus == platform::snmp::kNoSuchName && answer.errorIndex == kStatusPosition)
        return {.state = HeldRowState::kLacks};
      return {.state = HeldRowState::kUnclear};
    case GetAnswer::State::kValues:
      break;
  }
  const std::optional<std::int64_t> status = StatusOf(answer.values);
  if (!status)
    return {.state = HeldRowState::kUnclear};
  if (*status < kFirstRowState || *status > kLastRowState)
    return {.state = ConfirmAbsence(agentIp, readCommunity, question.statusOid)};
  // The columns' values, in the order asked, without the status.
  WalkRow values(question.columnOids.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (answer.values.IsRead(i + 1))
      values[i] = std::move(answer.values[i + 1]);
    else
      values.MarkNotRead(i);
  }
  return {.state = HeldRowState::kHolds, .values = std::move(values)};
}

}  // namespace framework
