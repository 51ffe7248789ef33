// A switch on loopback whose answers are well formed but wrong, the ways a
// buggy or hostile switch answers: the fixture of the tests that show the
// snmp library and the pages taking nothing such an answer says.
//
// The agent keeps its objects in an in-memory switch (objects()), which
// answers each request as RFC 1157 says (communities "public" and
// "private", SETs applied and logged); the agent then bends that answer as
// its HostileAnswer says and sends it from its own address and port, with
// the request's id. Requests it cannot decode get no answer.
//
// Threads: the agent serves on a thread of its own, stopped and joined
// (within about 50 ms) on destruction. objects() and the counters may be
// used from any thread meanwhile.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/snmp/testing/memory_agent.h"
#include "testing/switches/udp_endpoint.h"

namespace testing_switches {

enum class HostileAnswer {
  kHonest,  // the answer as the switch gives it
  // GETNEXT: past the last row of a column, yet another row, forever: the
  // asked row's index one higher, with the asked row's value.
  kEndlessColumn,
  // GETNEXT of a row (not of the columns themselves): every binding after
  // the first answered one row further than it should be.
  kMisalignedColumns,
  // GET, GETNEXT: every OCTET STRING value answered as INTEGER 255.
  kWrongValueKind,
  // GET, SET: every binding's OID one higher in its last arc.
  kOtherOids,
  // GET, SET: the bindings in reverse order.
  kReordered,
  // GET, SET: no bindings at all.
  kNoBindings,
  // GET, SET: the first binding once more after the others.
  kExtraBinding,
  // Every answer is followed by a forged one with the next request id: what
  // the request after this one would be answered (a GETNEXT's next row, the
  // same objects otherwise), its values changed (INTEGER plus 1000, bytes
  // inverted).
  kQueuedNextId,
  // Numbers wider than the 32 bits SNMP v1 gives them, each 2^32 more than
  // the honest one, so that their low 32 bits are the honest answer's:
  // every answer's request id,
  kWideRequestId,
  // every answer's error index,
  kWideErrorIndex,
  // SET: the error status (a refusal whose low 32 bits read as success),
  kWideErrorStatus,
  // GET, GETNEXT: every INTEGER value (port 3 as 2^32+3).
  kWideInteger,
  // Every answer with another community than the request's ("public" as
  // "private", any other as "public").
  kOtherCommunity,
};

// The answer's name, for test messages ("endless column").
[[nodiscard]] const char* NameOf(HostileAnswer answer);

class HostileAgent {
 public:
  // Listens on address:port (dotted IPv4 of the loopback net); check ok().
  HostileAgent(const std::string& address, std::uint16_t port, HostileAnswer answer);
  ~HostileAgent();
  HostileAgent(const HostileAgent&) = delete;
  HostileAgent& operator=(const HostileAgent&) = delete;

  [[nodiscard]] bool ok() const { return socket_.get() >= 0; }
  // The switch's objects and SET log; thread-safe.
  [[nodiscard]] platform::snmp::MemorySwitch& objects() { return objects_; }
  // The ids of the requests received so far, in order.
  [[nodiscard]] std::vector<std::int32_t> RequestIds() const;
  // Requests of `type` received so far.
  [[nodiscard]] int RequestCount(platform::snmp::PduType type) const;
  // Waits until at least `count` forged answers went out, at most `limit`;
  // true if they did.
  [[nodiscard]] bool WaitForForgeries(int count, std::chrono::milliseconds limit) const;

 private:
  void Serve();
  // The answer to `request` as this agent gives it; nothing for none.
  [[nodiscard]] std::optional<platform::snmp::Response> Answer(
      const platform::snmp::Request& request);
  [[nodiscard]] platform::snmp::Response Bend(const platform::snmp::Request& request,
                                              platform::snmp::Response answer);

  HostileAnswer answer_;
  platform::snmp::MemorySwitch objects_;
  SocketHandle socket_;
  mutable std::mutex mutex_;
  std::vector<std::int32_t> requestIds_;
  std::array<std::atomic<int>, 3> requestCounts_{};  // by PduType
  std::atomic<int> forgeries_{0};
  std::atomic<bool> stopping_{false};
  std::thread server_;
};

}  // namespace testing_switches
