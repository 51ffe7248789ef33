// Each bend starts from the honest answer of the in-memory switch, so that
// only the one wrong thing an answer kind names differs from a good switch.
#include "testing/switches/hostile_agent.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <limits>

#include "testing/switches/snmp_message.h"

namespace testing_switches {
namespace {

using platform::snmp::IsBelow;
using platform::snmp::Oid;
using platform::snmp::PduType;
using platform::snmp::Request;
using platform::snmp::Response;
using platform::snmp::Value;
using platform::snmp::ValueKind;
using platform::snmp::VarBind;

// Serve checks stopping_ at least this often, which bounds how long the destructor's join waits.
constexpr int kStopCheckMs = 50;
// Room for the largest UDP datagram, so that no request is cut short.
constexpr std::size_t kMaxDatagram = 65535;
// WaitForForgeries polls the forgery counter at this interval.
constexpr auto kCountCheck = std::chrono::milliseconds(5);
// What the wrong-kind answer puts where an OCTET STRING belongs.
constexpr std::int64_t kWrongKindNumber = 255;
// How forged values differ from the real ones.
constexpr std::int64_t kForgedOffset = 1000;
// What the wide answers add to a number: its low 32 bits stay as they were.
constexpr std::int64_t kWideOffset = std::int64_t{1} << 32;

// `oid` with its last arc one higher.
Oid NextSibling(Oid oid) {
  // An empty OID stays empty. Example: 1.3.6.1.2 becomes 1.3.6.1.3.
  if (!oid.empty())
    ++oid.back();
  return oid;
}

// `oid` without its last arc.
Oid Parent(Oid oid) {
  if (!oid.empty())
    oid.pop_back();
  return oid;
}

// Changes a value but keeps its kind: an INTEGER gains 1000, byte strings have every bit flipped,
// and the other kinds stay as they are.
Value Forged(Value value) {
  switch (value.kind) {
    case ValueKind::kInteger:
      value.number += kForgedOffset;
      break;
    case ValueKind::kOctetString:
    case ValueKind::kIpAddress:
    case ValueKind::kOpaque:
      for (char& byte : value.bytes)
        byte = static_cast<char>(~byte);
      break;
    default:
      break;
  }
  return value;
}

bool IsGetOrSet(PduType type) {
  return type == PduType::kGet || type == PduType::kSet;
}

// A community the request did not carry.
std::string OtherCommunity(const std::string& community) {
  // A community other than "public" is answered with "public".
  return community == "public" ? "private" : "public";
}

}  // namespace

// Names for test output; "?" appears only for a value outside the enumeration.
const char* NameOf(HostileAnswer answer) {
  switch (answer) {
    case HostileAnswer::kHonest:
      return "honest";
    case HostileAnswer::kEndlessColumn:
      return "endless column";
    case HostileAnswer::kMisalignedColumns:
      return "misaligned columns";
    case HostileAnswer::kWrongValueKind:
      return "wrong value kind";
    case HostileAnswer::kOtherOids:
      return "other OIDs";
    case HostileAnswer::kReordered:
      return "reordered bindings";
    case HostileAnswer::kNoBindings:
      return "no bindings";
    case HostileAnswer::kExtraBinding:
      return "an extra binding";
    case HostileAnswer::kQueuedNextId:
      return "queued answer with the next request id";
    case HostileAnswer::kWideRequestId:
      return "wide request id";
    case HostileAnswer::kWideErrorIndex:
      return "wide error index";
    case HostileAnswer::kWideErrorStatus:
      return "wide error status";
    case HostileAnswer::kWideInteger:
      return "wide INTEGER";
    case HostileAnswer::kOtherCommunity:
      return "another community";
  }
  return "?";
}

// The socket is bound in the initializer, and an address that does not parse leaves it at -1; the
// server thread starts only when ok().
HostileAgent::HostileAgent(const std::string& address, std::uint16_t port, HostileAnswer answer)
    : answer_(answer), socket_([&] {
        const auto endpoint = Ipv4Endpoint(address, port);
        return endpoint ? BoundUdpSocket(*endpoint) : -1;
      }()) {
  if (ok())
    server_ = std::thread([this] { Serve(); });
}

// Setting stopping_ first lets Serve leave its loop within one poll timeout, so the join returns.
HostileAgent::~HostileAgent() {
  stopping_ = true;
  if (server_.joinable())
    server_.join();
}

// Returns a copy taken under the lock, because Serve appends from its own thread.
std::vector<std::int32_t> HostileAgent::RequestIds() const {
  std::lock_guard lock(mutex_);
  return requestIds_;
}

// Read without the mutex, because each count is atomic.
int HostileAgent::RequestCount(PduType type) const {
  return requestCounts_.at(static_cast<std::size_t>(type)).load();
}

bool HostileAgent::WaitForForgeries(int count, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (forgeries_.load() < count) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(kCountCheck);
  }
  return true;
}

// Handles one datagram per pass: it decodes the request, records its id and type, replies with the
// bent honest answer and, for kQueuedNextId, sends a second forged answer carrying the next
// request id. Datagrams that do not decode, and requests the switch cannot answer, get no reply.
void HostileAgent::Serve() {
  std::array<char, kMaxDatagram> buffer{};
  while (!stopping_) {
    pollfd ready{.fd = socket_.get(), .events = POLLIN, .revents = 0};
    // A timeout and a poll error both loop back to check stopping_.
    if (::poll(&ready, 1, kStopCheckMs) <= 0)
      continue;
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    const ssize_t size = ::recvfrom(socket_.get(), buffer.data(), buffer.size(), 0,
                                    reinterpret_cast<sockaddr*>(&peer), &peerLength);
    if (size <= 0)
      continue;
    const auto message =
        DecodeRequest(std::string_view(buffer.data(), static_cast<std::size_t>(size)));
    if (!message)
      continue;
    {
      std::lock_guard lock(mutex_);
      requestIds_.push_back(message->requestId);
    }
    ++requestCounts_.at(static_cast<std::size_t>(message->request.type));
    // kOtherCommunity changes only the reply's community; the answer itself stays honest.
    const std::string community = answer_ == HostileAnswer::kOtherCommunity
                                      ? OtherCommunity(message->request.community)
                                      : message->request.community;
    // Every reply goes back to the address the request came from.
    const auto send = [&](std::int64_t id, const Response& response) {
      const std::string datagram = EncodeResponse(id, community, response);
      (void)::sendto(socket_.get(), datagram.data(), datagram.size(), 0,
                     reinterpret_cast<const sockaddr*>(&peer), peerLength);
    };
    const auto answer = Answer(message->request);
    if (!answer)
      continue;
    // Example: request id 7 goes out as 7 + 2^32, whose low 32 bits still read 7.
    send(answer_ == HostileAnswer::kWideRequestId ? message->requestId + kWideOffset
                                                  : message->requestId,
         *answer);
    // No forgery follows a request id of INT32_MAX, because id + 1 would not fit a 32-bit id.
    if (answer_ != HostileAnswer::kQueuedNextId ||
        message->requestId == std::numeric_limits<std::int32_t>::max())
      continue;
    // What the next request will most likely ask: the next row of a walk,
    // the same objects otherwise (a SET is not applied twice).
    Response forged = *answer;
    // A walk's next GETNEXT starts from the OIDs just returned, so those are asked of the switch;
    // when it cannot answer, this answer itself is forged.
    if (message->request.type == PduType::kGetNext) {
      Request next = message->request;
      for (std::size_t i = 0; i < next.bindings.size() && i < answer->bindings.size(); ++i)
        next.bindings[i].oid = answer->bindings[i].oid;
      forged = objects_.Answer(next).value_or(forged);
    }
    for (VarBind& binding : forged.bindings)
      binding.value = Forged(binding.value);
    send(message->requestId + 1, forged);
    // Counted after sending, so WaitForForgeries sees only forgeries already sent.
    ++forgeries_;
  }
}

// A request the in-memory switch cannot answer gets no reply at all.
std::optional<Response> HostileAgent::Answer(const Request& request) {
  auto honest = objects_.Answer(request);
  if (!honest)
    return std::nullopt;
  return Bend(request, std::move(*honest));
}

Response HostileAgent::Bend(const Request& request, Response answer) {
  // The honest answer to a GETNEXT of `oid` alone.
  const auto nextOf = [&](const Oid& oid) -> std::optional<VarBind> {
    const auto single = objects_.Answer(
        {.type = PduType::kGetNext, .community = request.community, .bindings = {{.oid = oid}}});
    // An error status or an empty answer counts as no next binding.
    if (!single || single->errorStatus != platform::snmp::kNoError || single->bindings.empty())
      return std::nullopt;
    return single->bindings.front();
  };
  const bool getNext = request.type == PduType::kGetNext;
  switch (answer_) {
    case HostileAnswer::kEndlessColumn: {
      if (!getNext)
        break;
      Response endless{.bindings = {}};
      for (const VarBind& asked : request.bindings) {
        const auto next = nextOf(asked.oid);
        const auto row = objects_.Get(asked.oid);
        // While the next OID stays below the asked OID's parent, the honest next binding is used;
        // it is also used when the asked OID holds no value.
        if (next && (!row || IsBelow(next->oid, Parent(asked.oid)))) {
          endless.bindings.push_back(*next);
          continue;
        }
        if (!row)
          return answer;  // nothing in the column to go on from
        // Past the column's end: one more row, which the switch now holds.
        VarBind more{.oid = NextSibling(asked.oid), .value = *row};
        // Storing the invented row means a GETNEXT from it finds a value there again and goes one
        // row further, so a walk never reaches the column's end.
        objects_.Put(more.oid, more.value);
        endless.bindings.push_back(std::move(more));
      }
      return endless;
    }
    case HostileAnswer::kMisalignedColumns:
      if (!getNext || request.bindings.size() < 2 || !objects_.Get(request.bindings[0].oid) ||
          answer.errorStatus != platform::snmp::kNoError)
        break;
      // The first binding stays honest and every later one moves one row further. Example: asking
      // for column A row 1 and column B row 1 returns A row 2 and B row 3.
      for (std::size_t i = 1; i < answer.bindings.size(); ++i) {
        if (const auto further = nextOf(answer.bindings[i].oid))
          answer.bindings[i] = *further;
      }
      break;
    case HostileAnswer::kWrongValueKind:
      // SET answers keep their kinds; GET and GETNEXT answers carry INTEGER 255 wherever an OCTET
      // STRING was.
      if (request.type == PduType::kSet)
        break;
      for (VarBind& binding : answer.bindings) {
        if (binding.value.kind == ValueKind::kOctetString)
          binding.value = {.kind = ValueKind::kInteger, .number = kWrongKindNumber};
      }
      break;
    case HostileAnswer::kOtherOids:
      // Only GET and SET answers, which name the asked OIDs, are bent here; a GETNEXT answer stays
      // honest.
      if (IsGetOrSet(request.type)) {
        for (VarBind& binding : answer.bindings)
          binding.oid = NextSibling(binding.oid);
      }
      break;
    case HostileAnswer::kReordered:
      // Reverses the order, so the bindings no longer follow the request's order.
      if (IsGetOrSet(request.type))
        std::ranges::reverse(answer.bindings);
      break;
    case HostileAnswer::kNoBindings:
      if (IsGetOrSet(request.type))
        answer.bindings.clear();
      break;
    case HostileAnswer::kExtraBinding:
      // Repeats the first binding at the end, so the answer holds one binding more than was asked.
      if (IsGetOrSet(request.type) && !answer.bindings.empty())
        answer.bindings.push_back(answer.bindings.front());
      break;
    case HostileAnswer::kWideErrorIndex:
      // Applies to every request type, even when the error index is 0.
      answer.errorIndex += kWideOffset;
      break;
    case HostileAnswer::kWideErrorStatus:
      // Only a SET answer gets a wide error status.
      if (request.type == PduType::kSet)
        answer.errorStatus += kWideOffset;
      break;
    case HostileAnswer::kWideInteger:
      if (request.type == PduType::kSet)
        break;
      for (VarBind& binding : answer.bindings) {
        // Adds 2^32, so a reader that keeps only the low 32 bits still sees the true number.
        if (binding.value.kind == ValueKind::kInteger)
          binding.value.number += kWideOffset;
      }
      break;
    // These kinds act in Serve, through the request id, the community or the forged reply, and
    // leave the answer unchanged.
    case HostileAnswer::kHonest:
    case HostileAnswer::kQueuedNextId:
    case HostileAnswer::kWideRequestId:
    case HostileAnswer::kOtherCommunity:
      break;
  }
  return answer;
}

}  // namespace testing_switches
