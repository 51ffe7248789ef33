/*
 * Runs a UDP test agent that answers each SNMP v1 request it can parse by echoing it back as a
 * GetResponse, with the bindings unchanged. Locate finds where the community, PDU tag, request id
 * and error status lie, and Answer rewrites single bytes there, so no length changes. Depending on
 * forgery_, a genErr copy goes out before the real answer. That copy may also carry a changed
 * request id or community, or be sent from a second socket. The constructor binds both sockets and
 * starts Serve on a thread, and the destructor stops and joins that thread before closing the
 * sockets.
 */
#include "platform/snmp/tests/echo_agent.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <optional>

#include "testing/switches/udp_endpoint.h"

namespace platform::snmp {
namespace {

// poll waits at most this long, so stopping_ is noticed within about 50 ms.
constexpr int kStopCheckMs = 50;
// The largest UDP payload, so any datagram fits the buffer.
constexpr std::size_t kMaxDatagram = 65535;
// BER (X.690) tags and length forms of an SNMP v1 message (RFC 1157, 4.1).
constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kInteger = 0x02;
constexpr unsigned char kOctetString = 0x04;
constexpr unsigned char kGetResponse = 0xA2;
// The high bit of the first length byte; the low seven bits then give how many length bytes
// follow.
constexpr unsigned char kLongLength = 0x80;
// The genErr error status written into forged answers.
constexpr unsigned char kGenErr = 5;

// Where the parts of a request this agent changes lie.
struct Layout {
  std::size_t communityLength = 0;
  std::size_t communityLast = 0;  // the last byte of the community
  std::size_t pduTag = 0;
  std::size_t requestIdLast = 0;  // the last byte of the request id's value
  std::size_t errorStatus = 0;    // the error status's one value byte
};

// Reads one tag and length at `at`; the position of the value, or nothing.
std::optional<std::size_t> Enter(const std::string& m, std::size_t at, unsigned char tag,
                                 std::size_t& length) {
  // Needs the tag and the first length byte; a different tag fails.
  if (at + 2 > m.size() || static_cast<unsigned char>(m[at]) != tag)
    return std::nullopt;
  const auto first = static_cast<unsigned char>(m[at + 1]);
  std::size_t value = at + 2;
  length = first;
  // Long form: 0x82 0x01 0x2C means two length bytes, giving 300.
  if (first & kLongLength) {
    const std::size_t bytes = first & ~kLongLength;
    if (value + bytes > m.size())
      return std::nullopt;
    length = 0;
    for (std::size_t i = 0; i < bytes; ++i)
      length = (length << 8) | static_cast<unsigned char>(m[value++]);
  }
  // The value must lie wholly inside the message.
  if (value + length > m.size())
    return std::nullopt;
  return value;
}

std::optional<Layout> Locate(const std::string& m) {
  std::size_t length = 0;
  Layout layout;
  auto at = Enter(m, 0, kSequence, length);
  // Enters the outer sequence, then the version integer; the next Enter skips past the version's
  // value.
  if (!at || !(at = Enter(m, *at, kInteger, length)))  // version
    return std::nullopt;
  if (!(at = Enter(m, *at + length, kOctetString, length)))  // community
    return std::nullopt;
  layout.communityLength = length;
  // communityLast is used only when communityLength is above zero.
  layout.communityLast = *at + length - 1;
  // The PDU starts right after the community's value.
  layout.pduTag = *at + length;
  if (layout.pduTag >= m.size())
    return std::nullopt;
  // Any request tag: the PDU is entered by its own tag byte.
  if (!(at = Enter(m, layout.pduTag, static_cast<unsigned char>(m[layout.pduTag]), length)))
    return std::nullopt;
  // The request id must have at least one byte, since its last byte is flipped when forging.
  if (!(at = Enter(m, *at, kInteger, length)) || length == 0)  // request id
    return std::nullopt;
  layout.requestIdLast = *at + length - 1;
  // The error status must be exactly one byte so that genErr can replace it in place.
  if (!(at = Enter(m, *at + length, kInteger, length)) || length != 1)  // error status
    return std::nullopt;
  layout.errorStatus = *at;
  return layout;
}

}  // namespace

EchoAgent::EchoAgent(std::uint16_t port, Forgery forgery,
                     std::chrono::milliseconds firstAnswerDelay, const std::string& address)
    : forgery_(forgery), firstAnswerDelay_(firstAnswerDelay) {
  // An unusable address returns before any socket is bound, so no thread starts.
  const auto endpoint = testing_switches::Ipv4Endpoint(address, port);
  if (!endpoint)
    return;
  socket_ = testing_switches::BoundUdpSocket(*endpoint);
  // A second socket on a port the system picks, used only for the kFromOtherPort forgery.
  forger_ = testing_switches::BoundUdpSocket(*testing_switches::Ipv4Endpoint(address, 0));
  if (ok())
    server_ = std::thread([this] { Serve(); });
}

EchoAgent::~EchoAgent() {
  // Serve checks this between polls, so the join returns once the current poll or answer ends.
  stopping_ = true;
  if (server_.joinable())
    server_.join();
  for (int fd : {socket_, forger_}) {
    if (fd >= 0)
      ::close(fd);
  }
}

void EchoAgent::Serve() {
  std::array<char, kMaxDatagram> buffer{};
  while (!stopping_) {
    pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, kStopCheckMs) <= 0)
      continue;
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    const ssize_t size = ::recvfrom(socket_, buffer.data(), buffer.size(), 0,
                                    reinterpret_cast<sockaddr*>(&peer), &peerLength);
    if (size <= 0)
      continue;
    // Only the first datagram received is delayed; later ones are answered at once.
    if (++received_ == 1)
      std::this_thread::sleep_for(firstAnswerDelay_);
    Answer(std::string(buffer.data(), static_cast<std::size_t>(size)), &peer, peerLength);
  }
}

void EchoAgent::Answer(std::string message, const void* peer, unsigned peerLength) {
  const auto layout = Locate(message);
  if (!layout)
    return;
  // Both tags are single bytes, so swapping in GetResponse keeps every length.
  message[layout->pduTag] = static_cast<char>(kGetResponse);
  const auto send = [&](int fd, const std::string& datagram) {
    (void)::sendto(fd, datagram.data(), datagram.size(), 0, static_cast<const sockaddr*>(peer),
                   peerLength);
  };
  if (forgery_ != Forgery::kNone) {
    std::string forged = message;
    // Every forgery carries genErr, so a client that took it would report an error instead of the
    // echoed values.
    forged[layout->errorStatus] = static_cast<char>(kGenErr);
    // Flipping the low bit of the last byte changes the request id but keeps its length.
    if (forgery_ == Forgery::kOtherRequestId)
      forged[layout->requestIdLast] = static_cast<char>(forged[layout->requestIdLast] ^ 1);
    // A community of the same length, one letter changed.
    if (forgery_ == Forgery::kOtherCommunity && layout->communityLength > 0)
      forged[layout->communityLast] = static_cast<char>(forged[layout->communityLast] ^ 1);
    // The forgery is sent first, so it reaches the client ahead of the real answer.
    send(forgery_ == Forgery::kFromOtherPort ? forger_ : socket_, forged);
  }
  send(socket_, message);
}

}  // namespace platform::snmp
