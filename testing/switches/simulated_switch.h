// Simulated switches for tests: net-snmp's snmpd on a loopback address with
// our pass_persist back-end (agent_backend.py) serving an OID fixture file
// (platform/snmp/testing/fixture_file.h for the format). Every SET the agent
// receives is logged; chosen OIDs can be made to refuse SETs.
//
// All switches of a test share one UDP port (the agent port is a process
// setting of the snmp layer) on different addresses 127.0.0.x.
//
// The switch serves exactly the fixture's objects (all below 1.3.6.1), SNMP
// v1 answers as a switch gives them:
//   GET      an OID the fixture lacks: noSuchName.
//   GETNEXT  the next object in numeric OID order; past the last: noSuchName.
//   SET      an OID the fixture lacks: noSuchName, nothing logged (the agent
//            answers it before our back-end sees a SET); a value of another
//            kind (OCTET STRING fits "octets" and "string" objects): badValue;
//            a refused OID: badValue and the value stays; otherwise the value
//            is replaced. Cells of the fixture's tables follow the row rule
//            of platform/snmp/testing/row_table.h, as in the in-memory agent:
//            rows are created and destroyed through their status column (a
//            table may refuse re-creating a row that exists, an option); a
//            column of a row whose status the same request sets later waits
//            for that binding and is kept only when it is taken, and one
//            named after a refused status of its row is refused, so a
//            refused row status changes nothing of its row. Otherwise a
//            refused or mistyped binding does not keep the other bindings of
//            the same request from being applied (the pages send one row a
//            request). A GET of a table cell that does not exist answers its
//            column's default (snmpd asks the back-end the same for a GET as
//            for a SET); GETNEXT never shows one.
// Requests with another community than the read (GET, GETNEXT) or write
// (also reads) community, or from outside 127.0.0.0/8, get no answer; a SET
// with the read community is answered noSuchName.
//
// Needs /usr/sbin/snmpd (Debian package snmpd) and Python 3. Nothing is
// written outside the switch's temporary directory. Works as root and as an
// unprivileged user.
//
// Threads: one object is used by one thread at a time; SetLog() may be called
// while the agent works (it reads the log file).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "testing/support/temp_dir.h"

namespace testing_switches {

// The fixture file of a model ("KRT4210" -> <source>/testing/switches/fixtures/KRT4210.oids).
[[nodiscard]] std::string FixturePath(const std::string& model);

// A UDP port free on every address given (127.0.0.x); 0 when none was found
// (or an address is not dotted IPv4). Another process may take it first:
// a switch that cannot bind it fails to start (ok() false).
[[nodiscard]] std::uint16_t FreeSwitchPort(const std::vector<std::string>& addresses);

// One SET binding as the agent received it, in arrival order.
struct SetRecord {
  std::string oid;    // dotted, without a leading "."
  std::string type;   // "INTEGER", "OCTET STRING", "IpAddress", "OBJECT IDENTIFIER",
                      // "Counter32", "Gauge32", "Timeticks"
  std::string value;  // INTEGER: decimal text; OCTET STRING: upper-case hex of
                      // the bytes; IpAddress: dotted text; OID: dotted text
  friend bool operator==(const SetRecord&, const SetRecord&) = default;
  // Test failures print a record as "{oid type value}".
  friend void PrintTo(const SetRecord& record, std::ostream* out) {
    *out << "{" << record.oid << " " << record.type << " " << record.value << "}";
  }
};

struct SwitchOptions {
  std::string readCommunity = "public";
  std::string writeCommunity = "private";
  // SETs of these OIDs (dotted, a leading "." allowed) are refused: the agent
  // answers badValue and keeps the value. They are still logged.
  std::vector<std::string> refusedOids;
  // Status columns (<entry>.<column>, dotted) of the fixture's tables that
  // refuse createAndGo and createAndWait of a row that exists, as real agents
  // do: badValue, the row stays as it was (row_table.h), with the columns of
  // it the same request names. By default such a SET
  // keeps the row and sets its status. A column that is no table's status
  // column keeps the switch from starting.
  std::vector<std::string> recreationRefused;
};

class SimulatedSwitch {
 public:
  // Starts the agent and waits (at most about 10 s) until it answers; check
  // ok(). `address` is dotted IPv4 in 127.0.0.0/8.
  SimulatedSwitch(std::string address, std::uint16_t port, const std::string& fixturePath,
                  SwitchOptions options = {});
  // Stops the agent (SIGTERM, SIGKILL after a bounded wait) and removes its
  // directory. A process that ends without stopping its switches (a crash)
  // ends their agents too; their directories stay.
  ~SimulatedSwitch();
  SimulatedSwitch(const SimulatedSwitch&) = delete;
  SimulatedSwitch& operator=(const SimulatedSwitch&) = delete;

  // False when the agent did not start; error() then says why, with the end
  // of the agent's log.
  [[nodiscard]] bool ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::string& address() const { return address_; }
  [[nodiscard]] std::uint16_t port() const { return port_; }

  // Every SET binding the back-end received so far, accepted or not, in
  // order. A binding is logged before its answer is sent.
  [[nodiscard]] std::vector<SetRecord> SetLog() const;
  // The agent's log (snmpd's messages and the back-end's errors).
  [[nodiscard]] std::string AgentLog() const;

 private:
  [[nodiscard]] std::string Start(const std::string& fixturePath, const SwitchOptions& options);
  [[nodiscard]] std::string WaitUntilAnswering(const std::string& community,
                                               const std::string& backendErrors);
  void Stop();

  std::string address_;
  std::uint16_t port_;
  std::string error_;
  testing_support::TempDir directory_;
  std::string agentLogPath_;
  std::string setLogPath_;
  pid_t agent_ = -1;  // snmpd, leader of its own process group (with the back-end)
};

// A UDP socket on address:port that receives and never answers: a switch
// that is switched off. Counting runs on its own thread, stopped and joined
// (within about 50 ms) on destruction.
class SilentAgent {
 public:
  SilentAgent(std::string address, std::uint16_t port);
  ~SilentAgent();
  SilentAgent(const SilentAgent&) = delete;
  SilentAgent& operator=(const SilentAgent&) = delete;

  // False when the socket could not be bound (address taken or invalid).
  [[nodiscard]] bool ok() const { return socket_ >= 0; }
  // Datagrams received so far. Thread-safe.
  [[nodiscard]] int ReceivedCount() const { return received_.load(); }
  // Waits until at least `count` datagrams arrived, at most `limit`; true if
  // they did.
  [[nodiscard]] bool WaitForReceived(int count, std::chrono::milliseconds limit) const;

 private:
  void Receive();

  int socket_ = -1;
  std::atomic<int> received_{0};
  std::atomic<bool> stopping_{false};
  std::thread receiver_;
};

}  // namespace testing_switches
