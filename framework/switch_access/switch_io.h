// The SNMP traffic of the plug-ins' pages: reading a switch's tables in a
// reader thread and writing its settings on the UI thread. Every request
// waits at most the switch access options' time-out (3000 ms,
// platform/snmp/access_options.h), and a walk takes at most their row bound;
// sessions are local to one call or one writer.
//
// Threads: every function and object here may be used on any thread; the
// objects themselves are used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/snmp/snmp.h"
#include "platform/snmp/transport.h"

namespace framework {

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

// How one SetRequest went.
enum class SetOutcome {
  kTaken,     // answered with error status 0, naming the asked objects in order
  kRefused,   // answered with an error status
  kNoAnswer,  // sent, and no usable answer came within the time-out
  kNotSent,   // nothing could be sent: an empty request (one whose values
              // could not be encoded) or a binding the library refused
};

// Writes to one switch with its write community (a session of type 3).
class SwitchWriter {
 public:
  SwitchWriter(std::string agentIp, std::string_view writeCommunity);

  // Sends one SetRequest and tells how it went; anything but kTaken counts
  // the switch as failed. Only kNoAnswer waited the time-out.
  SetOutcome Deliver(const SetRequest& request);
  // The same, true for SetOutcome::kTaken only.
  bool Send(const SetRequest& request);
  // True once a Send failed.
  [[nodiscard]] bool Failed() const { return failed_; }
  // A request the switch could not be sent (one the page withheld, kNotSent,
  // or left unasked for want of an answer, kNoAnswer) fails it as a failed
  // Send does; returns `outcome`.
  SetOutcome CountFailed(SetOutcome outcome);
  [[nodiscard]] const std::string& AgentIp() const { return agentIp_; }

 private:
  std::string agentIp_;
  CSnmpV1 session_;
  bool failed_ = false;
};

// How a save request went.
enum class SaveOutcome {
  kSaved,     // answered with error status 0, naming the asked object
  kRefused,   // answered with an error status
  kNoAnswer,  // no usable answer, or nothing could be sent (a bad OID or value)
};

// Asks the switch to save its configuration: one SetRequest in a session of
// its own, `saveOid` as INTEGER `saveValue`.
[[nodiscard]] SaveOutcome RequestConfigurationSave(const std::string& agentIp,
                                                   std::string_view writeCommunity,
                                                   const std::string& saveOid,
                                                   const std::string& saveValue);
// The same, true for SaveOutcome::kSaved only.
[[nodiscard]] bool SaveSwitchConfiguration(const std::string& agentIp,
                                           std::string_view writeCommunity,
                                           const std::string& saveOid,
                                           const std::string& saveValue);

// One row of a table walk (or the scalars of one read): the values in the
// order asked, as the snmp library gives them (numbers as decimal text,
// IpAddress as dotted text, octets raw). A value the switch did not give (a
// column without a value in the row) or gave of another kind than the reader
// expects at its place is empty, and not read: a page writes back only what
// it read.
class WalkRow : public std::vector<std::string> {
 public:
  using std::vector<std::string>::vector;

  // True when value `index` came from the switch, of the kind expected; a
  // row built from values alone holds every one of them as read.
  [[nodiscard]] bool IsRead(std::size_t index) const {
    return index < size() && !(index < notRead_.size() && notRead_[index]);
  }
  void MarkNotRead(std::size_t index) {
    if (notRead_.size() <= index)
      notRead_.resize(index + 1);
    notRead_[index] = true;
  }

 private:
  std::vector<bool> notRead_;
};

// The kinds of value a reader expects, one per OID, in the order of its OIDs.
// A value at a place without an expected kind counts as of another kind.
using ValueKinds = std::span<const platform::snmp::ValueKind>;

// How a walk went.
struct WalkOutcome {
  int rows = 0;  // rows handed to onRow
  // The switch answered more rows than a walk takes (the access options'
  // walkRowBound): it did not end its table, and the rows handed so far must
  // not be used.
  bool overran = false;
  // The switch showed the table's end (CSnmpTable::reachedEnd): the rows
  // handed are its whole table. False for a walk that stopped on silence, on
  // an answer that is no next row (an over-wide number among them), at the
  // row bound or at onRow's word: the rows handed may then not be the whole
  // table.
  bool reachedEnd = false;
};

// Walks `columns` of the switch with `community` (GetNext, one row per
// request) until the walk ends or `onRow` answers false; a row's values
// follow `kinds`. 0 rows also when a column OID is refused.
[[nodiscard]] WalkOutcome WalkTable(const std::string& agentIp, std::string_view community,
                                    std::span<const std::string> columns, ValueKinds kinds,
                                    const std::function<bool(WalkRow&&)>& onRow);

// A walk row with the index its objects carry: the arcs after their column,
// as dotted text ("5.3" for the row of profile 5, access ID 3). The library
// takes a row only when every column carries the same index.
struct IndexedWalkRow {
  std::string index;
  WalkRow values;
};

// WalkTable, handing each row over with its index.
[[nodiscard]] WalkOutcome WalkIndexedTable(const std::string& agentIp, std::string_view community,
                                           std::span<const std::string> columns, ValueKinds kinds,
                                           const std::function<bool(IndexedWalkRow&&)>& onRow);

// What one GetRequest of some objects brought back.
struct GetAnswer {
  enum class State : std::uint8_t {
    kValues,    // answered with error status 0: `values`
    kError,     // answered with an error status: `errorStatus`, `errorIndex`
    kNoAnswer,  // sent, and no answer came, or one naming other objects or the
                // same in another order
    kNotSent,   // nothing could be sent (no OID, or one the library refused):
                // the switch was asked nothing, so its silence is not in question
  };
  State state = State::kNoAnswer;
  // kValues: the objects' values in the order asked, following `kinds` (one of
  // another kind is not read).
  WalkRow values;
  // kError: the error status, and the binding it names, counted from 1 in
  // the order asked (0: none).
  int errorStatus = 0;
  int errorIndex = 0;
};

// Asks the objects `oids` (scalars or table cells) in one GetRequest, their
// values following `kinds`: the one place a GetRequest's answer is read.
[[nodiscard]] GetAnswer GetValues(const std::string& agentIp, std::string_view community,
                                  std::span<const std::string> oids, ValueKinds kinds);

// Reads scalars (OIDs ending ".0") in one GetRequest (GetValues); their values
// follow `kinds`. Nothing when the switch did not answer them (no answer, an
// error status, or an answer naming other objects or the same in another
// order).
[[nodiscard]] std::optional<WalkRow> ReadScalars(const std::string& agentIp,
                                                 std::string_view community,
                                                 std::span<const std::string> oids,
                                                 ValueKinds kinds);

}  // namespace framework
