#include "framework/switch_access/switch_io.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/snmp/access_options.h"

namespace framework {
namespace {

// True for a response with error status 0 (the library has checked that it
// names the asked OIDs in order).
bool Succeeded(const std::unique_ptr<CSnmp>& response) {
  if (!response)
    return false;
  int status = 0;
  int index = 0;
  return response->getErrorStatus(status, index) == 0 && status == 0;
}

// Adds the bindings; false when the library refused one (the list is then
// never sent).
bool AddBindings(CSnmp& list, const SetRequest& request) {
  bool complete = true;
  for (const SetBinding& binding : request) {
    const int added =
        binding.type == SNMP_VALUE_OCTETS
            ? list.addValue(binding.oid, binding.type,
                            reinterpret_cast<const unsigned char*>(binding.value.data()),
                            static_cast<int>(binding.value.size()))
            : list.addValue(binding.oid, binding.type, binding.value);
    complete = complete && added == 0;
  }
  return complete;
}

// The row's values as text; one of another kind than `kinds` expects at its
// place (a column without a value in the row has none) stays empty and is not
// read. A switch that answers an INTEGER where a bitmap belongs must not have
// the digits' bytes read as ports.
WalkRow ValuesOf(const CSnmp& row, ValueKinds kinds) {
  const auto& bindings = row.bindings();
  WalkRow values(bindings.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < kinds.size() && bindings[i].value.kind == kinds[i])
      (void)row.getValue(static_cast<int>(i), values[i]);
    else
      values.MarkNotRead(i);
  }
  return values;
}

// A reading session over `oids` as columns of request type `type`; false
// when the library refused an OID.
bool OpenReadSession(CSnmpV1& session, int type, std::string_view community,
                     std::span<const std::string> oids) {
  (void)session.setType(type);
  session.setCommunity(community);
  for (const std::string& oid : oids) {
    if (session.addValue(oid, SNMP_VALUE_COLUMN, std::string_view()) != 0)
      return false;
  }
  return true;
}

}  // namespace

SetBinding IntegerBinding(std::string oid, std::string decimalText) {
  return {std::move(oid), SNMP_VALUE_INTEGER, std::move(decimalText)};
}

SetBinding OctetsBinding(std::string oid, std::span<const std::uint8_t> bytes) {
  return {std::move(oid), SNMP_VALUE_OCTETS, std::string(bytes.begin(), bytes.end())};
}

SwitchWriter::SwitchWriter(std::string agentIp, std::string_view writeCommunity)
    : agentIp_(std::move(agentIp)) {
  (void)session_.setType(SNMP_TYPE_SET);
  session_.setCommunity(writeCommunity);
}

SetOutcome SwitchWriter::Deliver(const SetRequest& request) {
  session_.clearVarBindList();
  // An empty request stands for one whose values could not be encoded.
  if (request.empty() || !AddBindings(session_, request)) {
    failed_ = true;
    return SetOutcome::kNotSent;
  }
  std::unique_ptr<CSnmp> response;
  (void)session_.send(agentIp_, response, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  const SetOutcome outcome = !response             ? SetOutcome::kNoAnswer
                             : Succeeded(response) ? SetOutcome::kTaken
                                                   : SetOutcome::kRefused;
  failed_ = failed_ || outcome != SetOutcome::kTaken;
  return outcome;
}

SetOutcome SwitchWriter::CountFailed(SetOutcome outcome) {
  failed_ = true;
  return outcome;
}

bool SwitchWriter::Send(const SetRequest& request) {
  return Deliver(request) == SetOutcome::kTaken;
}

SaveOutcome RequestConfigurationSave(const std::string& agentIp, std::string_view writeCommunity,
                                     const std::string& saveOid, const std::string& saveValue) {
  CSnmpV1 session;
  (void)session.setType(SNMP_TYPE_SET);
  session.setCommunity(writeCommunity);
  std::unique_ptr<CSnmp> response;
  if (AddBindings(session, {IntegerBinding(saveOid, saveValue)}))
    (void)session.send(agentIp, response, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  if (!response)
    return SaveOutcome::kNoAnswer;
  return Succeeded(response) ? SaveOutcome::kSaved : SaveOutcome::kRefused;
}

bool SaveSwitchConfiguration(const std::string& agentIp, std::string_view writeCommunity,
                             const std::string& saveOid, const std::string& saveValue) {
  return RequestConfigurationSave(agentIp, writeCommunity, saveOid, saveValue) ==
         SaveOutcome::kSaved;
}

WalkOutcome WalkTable(const std::string& agentIp, std::string_view community,
                      std::span<const std::string> columns, ValueKinds kinds,
                      const std::function<bool(WalkRow&&)>& onRow) {
  return WalkIndexedTable(agentIp, community, columns, kinds,
                          [&](IndexedWalkRow&& row) { return onRow(std::move(row.values)); });
}

WalkOutcome WalkIndexedTable(const std::string& agentIp, std::string_view community,
                             std::span<const std::string> columns, ValueKinds kinds,
                             const std::function<bool(IndexedWalkRow&&)>& onRow) {
  WalkOutcome outcome;
  CSnmpV1 session;
  if (columns.empty() || !OpenReadSession(session, SNMP_TYPE_GETNEXT, community, columns))
    return outcome;
  // Every binding of a row lies below its column with one index (the walker
  // checks it), so the first binding tells the row's index.
  const std::size_t columnArcs = platform::snmp::ParseOid(columns.front()).value().size();
  const std::shared_ptr<const platform::snmp::AccessOptions> options =
      platform::snmp::CurrentAccessOptions();
  CSnmpTable table(session, options->walkRowBound);
  std::unique_ptr<CSnmp> row;
  // The walker ends the loop after walkRowBound rows at the latest.
  while (table.getNext(agentIp, row, options->TimeoutMs()) == 0 && row) {
    ++outcome.rows;
    const platform::snmp::Oid& first = row->bindings().front().oid;
    const platform::snmp::Oid index(first.begin() + static_cast<std::ptrdiff_t>(columnArcs),
                                    first.end());
    if (!onRow({platform::snmp::FormatOid(index), ValuesOf(*row, kinds)}))
      break;
  }
  outcome.overran = table.overran();
  outcome.reachedEnd = table.reachedEnd();
  return outcome;
}

GetAnswer GetValues(const std::string& agentIp, std::string_view community,
                    std::span<const std::string> oids, ValueKinds kinds) {
  CSnmpV1 session;
  if (oids.empty() || !OpenReadSession(session, SNMP_TYPE_GET, community, oids))
    return {.state = GetAnswer::State::kNotSent};
  std::unique_ptr<CSnmp> response;
  (void)session.send(agentIp, response, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  if (!response)
    return {.state = GetAnswer::State::kNoAnswer};
  int status = 0;
  int index = 0;
  (void)response->getErrorStatus(status, index);
  if (status != platform::snmp::kNoError) {
    return {.state = GetAnswer::State::kError, .errorStatus = status, .errorIndex = index};
  }
  // The library took the answer: it names every object asked, in order.
  return {.state = GetAnswer::State::kValues, .values = ValuesOf(*response, kinds)};
}

std::optional<WalkRow> ReadScalars(const std::string& agentIp, std::string_view community,
                                   std::span<const std::string> oids, ValueKinds kinds) {
  GetAnswer answer = GetValues(agentIp, community, oids, kinds);
  if (answer.state != GetAnswer::State::kValues)
    return std::nullopt;
  return std::move(answer.values);
}

}  // namespace framework
