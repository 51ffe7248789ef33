// An in-memory SNMP v1 agent for unit tests: switches by address, each an
// ordered OID store with GET, GETNEXT and SET semantics of RFC 1157, answered
// at once (a silent switch or an unknown address answers nothing, at once,
// without waiting for the time-out).
//
//   GET      every OID must exist, else noSuchName with its index.
//   GETNEXT  the first object after each OID; none left: noSuchName.
//   SET      every OID must exist (noSuchName) with a value of its kind
//            (badValue); a refused OID answers its chosen status. Cells of
//            the fixture's tables follow the row rule of row_table.h (rows
//            created and destroyed through their status column; a table may
//            refuse re-creating a row that exists). All or nothing: one
//            refused binding sets none.
// Requests with a community other than the switch's read (GET, GETNEXT) or
// write (SET, also allowed to read) community are dropped, as agents do.
//
// Thread-safe: readers and the UI thread may use it at once.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/snmp/testing/fixture_file.h"
#include "platform/snmp/transport.h"

namespace platform::snmp {

// One SET binding as the switch received it, in arrival order.
struct ReceivedSet {
  VarBind binding;
  bool applied = false;  // false when the SET was answered with an error
};

class MemorySwitch {
 public:
  MemorySwitch();
  MemorySwitch(const MemorySwitch&) = delete;
  MemorySwitch& operator=(const MemorySwitch&) = delete;

  // Adds the objects and creatable columns of a fixture file
  // (fixture_file.h); false and error() for a bad file, which adds nothing.
  bool Load(const std::string& path);
  [[nodiscard]] const std::string& error() const { return error_; }

  void Put(const Oid& oid, const Value& value);
  [[nodiscard]] std::optional<Value> Get(const Oid& oid) const;
  // SETs of `oid` are answered with `status` (and its index) and change nothing.
  void Refuse(const Oid& oid, long status = kBadValue);
  // The fixture table whose status column is `statusColumn` (entry.column)
  // refuses createAndGo / createAndWait of a row that exists, as real agents
  // do (row_table.h); also a table loaded later.
  void RefuseRecreation(const Oid& statusColumn);
  // A silent switch answers nothing.
  void SetSilent(bool silent);
  void SetCommunities(std::string read, std::string write);  // "public", "private" by default

  [[nodiscard]] std::vector<ReceivedSet> SetLog() const;
  // Requests answered or dropped so far, of every type.
  [[nodiscard]] int RequestCount() const;

  // Used by MemoryAgent.
  [[nodiscard]] std::optional<Response> Answer(const Request& request);

 private:
  // The answers of a switch that takes the request; mutex_ is held.
  [[nodiscard]] Response AnswerGet(const Request& request) const;
  [[nodiscard]] Response AnswerGetNext(const Request& request) const;
  [[nodiscard]] Response AnswerSet(const Request& request);
  // A SET of an object outside the tables on `objects`: nothing, or the
  // error status.
  [[nodiscard]] std::optional<long> SetPlainObject(std::map<Oid, Value>& objects,
                                                   const VarBind& binding) const;

  mutable std::mutex mutex_;
  std::map<Oid, Value> objects_;
  std::map<Oid, long> refused_;
  std::vector<CreatableColumn> creatable_;
  std::vector<RowTable> tables_;
  std::vector<Oid> recreationRefused_;
  std::vector<ReceivedSet> setLog_;
  std::string read_ = "public";
  std::string write_ = "private";
  std::string error_;
  bool silent_ = false;
  int requests_ = 0;
};

class MemoryAgent : public Transport {
 public:
  MemoryAgent();
  ~MemoryAgent() override;

  // The switch at `ip`, added empty when there is none yet; the reference
  // stays valid for the agent's life.
  MemorySwitch& AddSwitch(const std::string& ip);
  [[nodiscard]] MemorySwitch* Find(const std::string& ip);

  std::optional<Response> Exchange(const std::string& agentIp, const Request& request,
                                   std::chrono::milliseconds timeout) override;

 private:
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<MemorySwitch>> switches_;
};

// Installs a transport for the life of a test scope and puts the previous
// one back afterwards.
class ScopedTransport {
 public:
  explicit ScopedTransport(std::shared_ptr<Transport> transport);
  ~ScopedTransport();
  ScopedTransport(const ScopedTransport&) = delete;
  ScopedTransport& operator=(const ScopedTransport&) = delete;

 private:
  std::shared_ptr<Transport> previous_;
};

}  // namespace platform::snmp
