// The SNMP traffic of a feature page: reading a switch's tables in a reader
// thread and writing its settings on the UI thread. Every request waits at
// most 3000 ms; sessions are local to one call or one writer.
//
// Threads: every function and object here may be used on any thread; the
// objects themselves are used by one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/snmp/snmp.h"

namespace framework {

// How long each request waits for its answer.
inline constexpr int kSnmpTimeoutMs = 3000;

// One binding of a SetRequest.
struct SetBinding {
  std::string oid;
  int type = SNMP_VALUE_INTEGER;  // SNMP_VALUE_INTEGER: decimal text; SNMP_VALUE_OCTETS: raw bytes
  std::string value;

  friend bool operator==(const SetBinding&, const SetBinding&) = default;
};
// The bindings of one SetRequest, in order.
using SetRequest = std::vector<SetBinding>;

[[nodiscard]] SetBinding IntegerBinding(std::string oid, std::string decimalText);
[[nodiscard]] SetBinding OctetsBinding(std::string oid, std::span<const std::uint8_t> bytes);

// Writes to one switch with its write community (a session of type 3).
class SwitchWriter {
 public:
  SwitchWriter(std::string agentIp, std::string_view writeCommunity);

  // Sends one SetRequest. True when the switch answered with error status 0;
  // otherwise (no answer, an error status, a binding the library refused or
  // an empty request, so that nothing went out) false, and the switch counts
  // as failed.
  bool Send(const SetRequest& request);
  // True once a Send failed.
  [[nodiscard]] bool Failed() const { return failed_; }

 private:
  std::string agentIp_;
  CSnmpV1 session_;
  bool failed_ = false;
};

// Asks the switch to save its configuration: one SetRequest in a session of
// its own, `saveOid` as INTEGER `saveValue`. True when it answered with error
// status 0.
[[nodiscard]] bool SaveSwitchConfiguration(const std::string& agentIp,
                                           std::string_view writeCommunity,
                                           const std::string& saveOid,
                                           const std::string& saveValue);

// One row of a table walk: the values of the columns in the order asked,
// as the snmp library gives them (numbers as decimal text, octets raw).
using WalkRow = std::vector<std::string>;

// Walks `columns` of the switch with `community` (GetNext, one row per
// request) until the walk ends or `onRow` answers false. Returns the number
// of rows handed to `onRow`; 0 also when a column OID is refused.
int WalkTable(const std::string& agentIp, std::string_view community,
              std::span<const std::string> columns, const std::function<bool(WalkRow&&)>& onRow);

// Reads scalars (OIDs ending ".0") in one GetRequest; nothing when the
// switch did not answer them.
[[nodiscard]] std::optional<WalkRow> ReadScalars(const std::string& agentIp,
                                                 std::string_view community,
                                                 std::span<const std::string> oids);

}  // namespace framework
