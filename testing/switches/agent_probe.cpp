// The smallest BER (X.690) needed: definite lengths, short and long form.
#include "testing/switches/agent_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "testing/switches/udp_endpoint.h"

namespace testing_switches {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kTagInteger = 0x02;
constexpr std::uint8_t kTagOctetString = 0x04;
constexpr std::uint8_t kTagNull = 0x05;
constexpr std::uint8_t kTagObjectId = 0x06;
constexpr std::uint8_t kTagSequence = 0x30;
constexpr std::uint8_t kTagGetNext = 0xA1;
constexpr std::uint8_t kTagResponse = 0xA2;
constexpr std::uint8_t kSnmpV1 = 0;
constexpr std::uint8_t kLongLengthFlag = 0x80;
constexpr std::size_t kShortLengthLimit = 0x80;
constexpr std::size_t kMaxLengthBytes = 4;
constexpr int kBitsPerByte = 8;
constexpr std::size_t kMaxDatagram = 65535;
constexpr auto kResendInterval = std::chrono::milliseconds(100);
// 1.3.6.1 encoded: 40 * 1 + 3, 6, 1.
constexpr std::array<std::uint8_t, 3> kInternetOid = {43, 6, 1};

Bytes Tlv(std::uint8_t tag, const Bytes& content) {
  Bytes out{tag};
  if (content.size() < kShortLengthLimit) {
    out.push_back(static_cast<std::uint8_t>(content.size()));
  } else {
    Bytes length;
    for (std::size_t rest = content.size(); rest != 0; rest >>= kBitsPerByte)
      length.insert(length.begin(), static_cast<std::uint8_t>(rest & 0xFF));
    out.push_back(static_cast<std::uint8_t>(kLongLengthFlag | length.size()));
    out.insert(out.end(), length.begin(), length.end());
  }
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A non-negative INTEGER below 2^31, minimal big-endian two's complement.
Bytes Integer(std::uint32_t value) {
  Bytes content;
  do {
    content.insert(content.begin(), static_cast<std::uint8_t>(value & 0xFF));
    value >>= kBitsPerByte;
  } while (value != 0);
  if (content.front() & kLongLengthFlag)
    content.insert(content.begin(), 0);
  return Tlv(kTagInteger, content);
}

Bytes GetNextMessage(const std::string& community, std::uint32_t requestId) {
  const Bytes binding =
      Tlv(kTagSequence, Concat({Tlv(kTagObjectId, Bytes(kInternetOid.begin(), kInternetOid.end())),
                                Tlv(kTagNull, {})}));
  const Bytes pdu =
      Tlv(kTagGetNext,
          Concat({Integer(requestId), Integer(0), Integer(0), Tlv(kTagSequence, binding)}));
  return Tlv(kTagSequence,
             Concat({Integer(kSnmpV1),
                     Tlv(kTagOctetString, Bytes(community.begin(), community.end())), pdu}));
}

// Reads TLVs from a byte range; every step checks the bounds.
class BerReader {
 public:
  BerReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The content of the next TLV if it has `tag`; the reader moves past it.
  [[nodiscard]] bool Take(std::uint8_t tag, BerReader& content) {
    if (size_ < 2 || data_[0] != tag)
      return false;
    std::size_t header = 2;
    std::size_t length = data_[1];
    if (length & kLongLengthFlag) {
      const std::size_t lengthBytes = length & ~kLongLengthFlag;
      if (lengthBytes == 0 || lengthBytes > kMaxLengthBytes || size_ < header + lengthBytes)
        return false;
      length = 0;
      for (std::size_t i = 0; i < lengthBytes; ++i)
        length = (length << kBitsPerByte) | data_[header + i];
      header += lengthBytes;
    }
    if (size_ - header < length)
      return false;
    content = BerReader(data_ + header, length);
    data_ += header + length;
    size_ -= header + length;
    return true;
  }

  [[nodiscard]] bool TakeUnsigned(std::uint32_t& value) {
    BerReader content(nullptr, 0);
    if (!Take(kTagInteger, content) || content.size_ == 0 || content.size_ > sizeof(value) + 1)
      return false;
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < content.size_; ++i)
      number = (number << kBitsPerByte) | content.data_[i];
    value = static_cast<std::uint32_t>(number);
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// The request id of an SNMP v1 response message, nothing for anything else.
std::optional<std::uint32_t> AnsweredRequestId(const std::uint8_t* data, std::size_t size) {
  BerReader message(data, size);
  BerReader fields(nullptr, 0);
  BerReader ignored(nullptr, 0);
  BerReader pdu(nullptr, 0);
  std::uint32_t version = 0;
  std::uint32_t answeredId = 0;
  if (message.Take(kTagSequence, fields) && fields.TakeUnsigned(version) && version == kSnmpV1 &&
      fields.Take(kTagOctetString, ignored) && fields.Take(kTagResponse, pdu) &&
      pdu.TakeUnsigned(answeredId)) {
    return answeredId;
  }
  return std::nullopt;
}

std::uint32_t NextRequestId() {
  constexpr std::uint32_t kFirstId = 0x4F56;  // any; each request gets its own
  static std::atomic<std::uint32_t> next{kFirstId};
  return next++ & 0x7FFFFFFF;
}

}  // namespace

AgentProbe::AgentProbe(const sockaddr_in& agent, std::string community)
    : community_(std::move(community)) {
  sockaddr_in anyLocal{};
  anyLocal.sin_family = AF_INET;
  socket_ = BoundUdpSocket(anyLocal);
  if (socket_ >= 0 &&
      ::connect(socket_, reinterpret_cast<const sockaddr*>(&agent), sizeof(agent)) != 0) {
    ::close(socket_);
    socket_ = -1;
  }
}

AgentProbe::~AgentProbe() {
  if (socket_ >= 0)
    ::close(socket_);
}

bool AgentProbe::Answered(std::chrono::milliseconds wait) {
  if (socket_ < 0)
    return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::vector<std::uint8_t> answer(kMaxDatagram);
  for (auto now = std::chrono::steady_clock::now(); now < deadline;
       now = std::chrono::steady_clock::now()) {
    if (now >= nextSend_) {
      sent_.push_back(NextRequestId());
      const Bytes request = GetNextMessage(community_, sent_.back());
      // A failed send (the agent's port not open yet) is retried at the next turn.
      (void)::send(socket_, request.data(), request.size(), 0);
      nextSend_ = now + kResendInterval;
    }
    const auto turnEnd = std::min(nextSend_, deadline);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(turnEnd - now);
    pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0)
      continue;
    // A connected socket receives only from the agent; an ICMP "port
    // unreachable" (nobody listens yet) shows as a failed recv.
    const ssize_t size = ::recv(socket_, answer.data(), answer.size(), 0);
    if (size < 0)
      continue;
    const auto answered = AnsweredRequestId(answer.data(), static_cast<std::size_t>(size));
    if (answered && std::find(sent_.begin(), sent_.end(), *answered) != sent_.end())
      return true;
  }
  return false;
}

}  // namespace testing_switches
