// The wire side of the snmp library: SNMP v1 messages as values, and the one
// interface through which every request of the process goes. Two transports
// implement it: the network (net-snmp, see network_transport.h) and an
// in-memory agent for unit tests (testing/memory_agent.h, a test library).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::snmp {

// An object identifier as its numbers ("1.3.6.1" is {1, 3, 6, 1}).
using Oid = std::vector<std::uint32_t>;

// The most arcs an OID may have (RFC 2578, section 3.5).
inline constexpr std::size_t kMaxOidArcs = 128;

// Parses dotted decimal text, an optional leading "." allowed. Nothing for
// empty text, an empty arc, a non-digit, an arc above 2^32-1 or more than
// kMaxOidArcs arcs.
[[nodiscard]] std::optional<Oid> ParseOid(std::string_view text);
// Dotted decimal text without a leading ".".
[[nodiscard]] std::string FormatOid(const Oid& oid);
// True when `oid` lies strictly below `column` (column's arcs, then more).
[[nodiscard]] bool IsBelow(const Oid& oid, const Oid& column);

// The value kinds of SNMP v1 (RFC 1157) that switches answer with.
enum class ValueKind : std::uint8_t {
  kNull,         // GET/GETNEXT request bindings
  kInteger,      // INTEGER
  kOctetString,  // OCTET STRING
  kObjectId,     // OBJECT IDENTIFIER
  kIpAddress,    // IpAddress, 4 bytes in network order
  kCounter,      // Counter (32 bits)
  kGauge,        // Gauge (32 bits)
  kTimeTicks,    // TimeTicks
  kOpaque,       // Opaque
};

struct Value {
  ValueKind kind = ValueKind::kNull;
  std::int64_t number = 0;  // kInteger, kCounter, kGauge, kTimeTicks
  std::string bytes;        // kOctetString, kOpaque, kIpAddress (4 bytes); kObjectId as dotted text

  friend bool operator==(const Value&, const Value&) = default;
};

struct VarBind {
  Oid oid;
  Value value;

  friend bool operator==(const VarBind&, const VarBind&) = default;
};

enum class PduType : std::uint8_t { kGet, kGetNext, kSet };

struct Request {
  PduType type = PduType::kGet;
  std::string community;
  std::vector<VarBind> bindings;
};

// SNMP v1 error-status values (RFC 1157).
enum ErrorStatus : long {
  kNoError = 0,
  kTooBig = 1,
  kNoSuchName = 2,
  kBadValue = 3,
  kReadOnly = 4,
  kGenErr = 5,
};

struct Response {
  long errorStatus = kNoError;
  long errorIndex = 0;  // 1-based binding position of the error, 0 for none
  std::vector<VarBind> bindings;
};

// Sends one request to the agent at `agentIp` (dotted IPv4 text) and waits at
// most `timeout` for its answer. Nothing when no answer came (time-out, an
// address that cannot be reached or parsed, a message that cannot be sent).
// A transport never retries and never takes a message that does not answer
// this request (other request id, other sender, other community) for its
// answer.
// Implementations are safe to call from several threads at once. The
// library's sessions (CSnmpV1, CSnmpClass) give notice of each request's wait
// before they call it (platform/base/wait_notice.h).
class Transport {
 public:
  virtual ~Transport() = default;
  [[nodiscard]] virtual std::optional<Response> Exchange(const std::string& agentIp,
                                                         const Request& request,
                                                         std::chrono::milliseconds timeout) = 0;
};

// The process's transport: the network one unless a test installed another.
// Neither the network transport nor the setting is ever destroyed: a reader
// thread may still ask for it while the process ends.
[[nodiscard]] std::shared_ptr<Transport> CurrentTransport();
// Installs `transport` for every later request of the process (null: back
// to the network); returns the one it replaces.
std::shared_ptr<Transport> UseTransport(std::shared_ptr<Transport> transport);

// The UDP port of the agents: 161, or ORVEX_SNMP_PORT from the environment
// when it holds a port number, unless SetAgentPort chose another
// (SetAgentPort(0) takes the choice back).
[[nodiscard]] std::uint16_t AgentPort();
void SetAgentPort(std::uint16_t port);

}  // namespace platform::snmp
