// Simulated switches for tests: net-snmp's snmpd on a loopback address with
// our pass_persist back-end (agent_backend.py) serving an OID fixture file
// (platform/snmp/fixture_file.h for the format). Every SET the agent receives
// is logged; chosen OIDs can be made to refuse SETs.
//
// All switches of a test share one UDP port (the agent port is a process
// setting of the snmp layer) on different addresses 127.0.0.x.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_switches {

// The fixture file of a model ("KRT4210" -> <source>/testing/switches/fixtures/KRT4210.oids).
[[nodiscard]] std::string FixturePath(const std::string& model);

// A UDP port free on every address given (127.0.0.x); 0 when none was found.
[[nodiscard]] std::uint16_t FreeSwitchPort(const std::vector<std::string>& addresses);

// One SET binding as the agent received it, in arrival order.
struct SetRecord {
  std::string oid;    // dotted, without a leading "."
  std::string type;   // "INTEGER", "OCTET STRING", "IpAddress", ...
  std::string value;  // INTEGER: decimal text; OCTET STRING: upper-case hex of
                      // the bytes; IpAddress: dotted text
  friend bool operator==(const SetRecord&, const SetRecord&) = default;
};

struct SwitchOptions {
  std::string readCommunity = "public";
  std::string writeCommunity = "private";
  // SETs of these OIDs are refused (the agent answers an error status and
  // keeps the value).
  std::vector<std::string> refusedOids;
};

class SimulatedSwitch {
 public:
  // Starts the agent and waits (bounded) until it answers; check ok().
  SimulatedSwitch(std::string address, std::uint16_t port, const std::string& fixturePath,
                  SwitchOptions options = {});
  ~SimulatedSwitch();  // stops the agent
  SimulatedSwitch(const SimulatedSwitch&) = delete;
  SimulatedSwitch& operator=(const SimulatedSwitch&) = delete;

  [[nodiscard]] bool ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::string& address() const { return address_; }
  [[nodiscard]] std::uint16_t port() const { return port_; }

  // The SETs received so far.
  [[nodiscard]] std::vector<SetRecord> SetLog() const;

 private:
  std::string address_;
  std::uint16_t port_;
  std::string error_;
  // ... process id, working directory (TempDir), log path
};

// A UDP socket on address:port that receives and never answers.
class SilentAgent {
 public:
  SilentAgent(std::string address, std::uint16_t port);
  ~SilentAgent();
  SilentAgent(const SilentAgent&) = delete;
  SilentAgent& operator=(const SilentAgent&) = delete;
  [[nodiscard]] bool ok() const;
  // Datagrams received so far.
  [[nodiscard]] int ReceivedCount() const;
  // ...
};

}  // namespace testing_switches
