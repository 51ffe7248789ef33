// BER as SNMP v1 uses it: definite lengths, INTEGERs in the fewest bytes of
// two's complement, OIDs with their first two arcs in one subidentifier.
#include "testing/switches/snmp_message.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace testing_switches {
namespace {

using platform::snmp::Oid;
using platform::snmp::PduType;
using platform::snmp::Value;
using platform::snmp::ValueKind;

// Tags of RFC 1157 (section 4) and RFC 1155 (section 3.2.3).
constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kInteger = 0x02;
constexpr unsigned char kOctetString = 0x04;
constexpr unsigned char kNull = 0x05;
constexpr unsigned char kObjectId = 0x06;
constexpr unsigned char kIpAddress = 0x40;
constexpr unsigned char kCounter = 0x41;
constexpr unsigned char kGauge = 0x42;
constexpr unsigned char kTimeTicks = 0x43;
constexpr unsigned char kOpaque = 0x44;
// Context-specific constructed tags of the PDUs: only GET, GETNEXT and SET are accepted as
// requests, and every answer goes out as GetResponse.
constexpr unsigned char kGetRequest = 0xA0;
constexpr unsigned char kGetNextRequest = 0xA1;
constexpr unsigned char kGetResponse = 0xA2;
constexpr unsigned char kSetRequest = 0xA3;

// SNMP v1 is version 0 on the wire; DecodeRequest refuses any other number.
constexpr long kVersion1 = 0;
// A first length byte below 0x80 is the length itself; with this bit set, its low seven bits count
// the length bytes that follow.
constexpr unsigned char kLongLength = 0x80;
// Longer length fields are refused, so a read length fits 32 bits.
constexpr std::size_t kMaxLengthBytes = 4;
// INTEGER contents longer than this do not fit int64 and are refused.
constexpr std::size_t kMaxIntegerBytes = 8;
constexpr unsigned kBitsPerByte = 8;
constexpr unsigned kByteMask = 0xFF;
constexpr unsigned kBase128Bits = 7;
constexpr unsigned kBase128Mask = 0x7F;
constexpr unsigned char kMoreArcs = 0x80;
// The first subidentifier holds two arcs as first * 40 + second: 1.3 is written as 43.
constexpr std::uint32_t kArcsPerFirstArc = 40;
constexpr std::uint32_t kLastFirstArc = 2;

// ---- writing ----

void AppendLength(std::string& out, std::size_t length) {
  if (length < kLongLength) {
    out += static_cast<char>(length);
    return;
  }
  // Long form: the length's big-endian bytes, preceded by their count with the high bit set; 300
  // becomes 0x82 0x01 0x2C.
  std::string bytes;
  for (; length != 0; length >>= kBitsPerByte)
    bytes.insert(bytes.begin(), static_cast<char>(length & kByteMask));
  out += static_cast<char>(kLongLength | bytes.size());
  out += bytes;
}

std::string Tlv(unsigned char tag, std::string_view content) {
  std::string out(1, static_cast<char>(tag));
  AppendLength(out, content.size());
  out += content;
  return out;
}

// Bytes are prepended from the low end until what is left is only the sign extension of the last
// byte's top bit. 128: low 0x80, rest 0 but the sign bit is set, so another byte 0x00 follows,
// giving 00 80; -1 stops at once as FF; 0 gives one 00 byte.
std::string IntegerContent(std::int64_t number) {
  std::string bytes;
  bool done = false;
  while (!done) {
    const auto low = static_cast<unsigned char>(static_cast<std::uint64_t>(number) & kByteMask);
    bytes.insert(bytes.begin(), static_cast<char>(low));
    const std::int64_t rest = number >> kBitsPerByte;  // arithmetic: the sign stays
    // kMoreArcs doubles as the 0x80 mask of the byte's top bit.
    const bool signBitSet = (low & kMoreArcs) != 0;
    done = (rest == 0 && !signBitSet) || (rest == -1 && signBitSet);
    number = rest;
  }
  return bytes;
}

// Seven bits per byte, high groups first; every byte but the last has its high bit set: 300
// becomes 0x82 0x2C.
void AppendBase128(std::string& out, std::uint64_t number) {
  std::string bytes(1, static_cast<char>(number & kBase128Mask));
  for (number >>= kBase128Bits; number != 0; number >>= kBase128Bits)
    bytes.insert(bytes.begin(), static_cast<char>(kMoreArcs | (number & kBase128Mask)));
  out += bytes;
}

std::string OidContent(const Oid& oid) {
  std::string content;
  if (oid.empty())
    return content;
  const std::uint64_t second = oid.size() > 1 ? oid[1] : 0;
  AppendBase128(content, std::uint64_t{oid[0]} * kArcsPerFirstArc + second);
  for (std::size_t i = 2; i < oid.size(); ++i)
    AppendBase128(content, oid[i]);
  return content;
}

std::string EncodeValue(const Value& value) {
  switch (value.kind) {
    case ValueKind::kNull:
      return Tlv(kNull, {});
    case ValueKind::kInteger:
      return Tlv(kInteger, IntegerContent(value.number));
    case ValueKind::kOctetString:
      return Tlv(kOctetString, value.bytes);
    case ValueKind::kObjectId:
      // OID values carry dotted text in bytes; text that does not parse is written as an empty
      // OID.
      return Tlv(kObjectId, OidContent(platform::snmp::ParseOid(value.bytes).value_or(Oid{})));
    case ValueKind::kIpAddress:
      return Tlv(kIpAddress, value.bytes);
    case ValueKind::kCounter:
      return Tlv(kCounter, IntegerContent(value.number));
    case ValueKind::kGauge:
      return Tlv(kGauge, IntegerContent(value.number));
    case ValueKind::kTimeTicks:
      return Tlv(kTimeTicks, IntegerContent(value.number));
    case ValueKind::kOpaque:
      return Tlv(kOpaque, value.bytes);
  }
  // Reached only for a kind outside the enumerators, which is then answered as NULL.
  return Tlv(kNull, {});
}

// ---- reading ----

struct Element {
  unsigned char tag;
  // A view into the datagram being read: valid only as long as those bytes live.
  std::string_view content;
};

// Reads the elements of one level of nesting, in order.
class ElementReader {
 public:
  explicit ElementReader(std::string_view bytes) : rest_(bytes) {}

  [[nodiscard]] bool AtEnd() const { return rest_.empty(); }

  // The next element, or nothing when what is left is not one.
  std::optional<Element> Next() {
    // At least a tag and a first length byte are needed.
    if (rest_.size() < 2)
      return std::nullopt;
    const auto tag = static_cast<unsigned char>(rest_[0]);
    const auto first = static_cast<unsigned char>(rest_[1]);
    std::size_t at = 2;
    std::size_t length = first;
    if ((first & kLongLength) != 0) {
      // The long form must name one to four length bytes, all of them present in the input.
      const std::size_t bytes = first & ~kLongLength;
      if (bytes == 0 || bytes > kMaxLengthBytes || rest_.size() < at + bytes)
        return std::nullopt;
      length = 0;
      for (std::size_t i = 0; i < bytes; ++i)
        length = (length << kBitsPerByte) | static_cast<unsigned char>(rest_[at++]);
    }
    // Compared after subtracting the header, which is known to fit, so a huge length cannot
    // overflow the sum.
    if (rest_.size() - at < length)
      return std::nullopt;
    const Element element{tag, rest_.substr(at, length)};
    // Moves past header and content, so the next call reads the following sibling.
    rest_.remove_prefix(at + length);
    return element;
  }

  // The next element if it has `tag`.
  std::optional<std::string_view> Next(unsigned char tag) {
    // The element is consumed even when its tag differs; callers then give up on the whole
    // message.
    const auto element = Next();
    if (!element || element->tag != tag)
      return std::nullopt;
    return element->content;
  }

 private:
  std::string_view rest_;
};

std::optional<std::int64_t> IntegerOf(std::string_view content) {
  if (content.empty() || content.size() > kMaxIntegerBytes)
    return std::nullopt;
  // Sign-extend from the first byte, then shift the others in.
  std::int64_t number = static_cast<signed char>(content[0]);
  for (std::size_t i = 1; i < content.size(); ++i) {
    // The shift goes through uint64 because left-shifting a negative signed value is undefined.
    number = static_cast<std::int64_t>(static_cast<std::uint64_t>(number) << kBitsPerByte) |
             static_cast<unsigned char>(content[i]);
  }
  return number;
}

std::optional<Oid> OidOf(std::string_view content) {
  std::vector<std::uint64_t> numbers;
  std::uint64_t number = 0;
  for (const char c : content) {
    const auto byte = static_cast<unsigned char>(c);
    // Each byte adds seven bits; a byte without the high bit ends a subidentifier.
    number = (number << kBase128Bits) | (byte & kBase128Mask);
    // Checked after every byte, so the accumulator cannot overflow; the bound leaves room for the
    // first subidentifier, which packs two arcs.
    if (number > std::numeric_limits<std::uint32_t>::max() * std::uint64_t{kArcsPerFirstArc})
      return std::nullopt;
    if ((byte & kMoreArcs) == 0) {
      numbers.push_back(number);
      number = 0;
    }
  }
  // No subidentifier at all, or content ending on a continuation byte, is refused as truncated.
  if (numbers.empty() || (!content.empty() && (content.back() & kMoreArcs) != 0))
    return std::nullopt;
  // The first arc is 0, 1 or 2; everything from 80 up goes to arc 2: 43 gives 1.3, and 100 gives
  // 2.20.
  const std::uint64_t firstArc =
      std::min<std::uint64_t>(numbers[0] / kArcsPerFirstArc, kLastFirstArc);
  const std::uint64_t secondArc = numbers[0] - firstArc * kArcsPerFirstArc;
  if (secondArc > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  Oid oid{static_cast<std::uint32_t>(firstArc), static_cast<std::uint32_t>(secondArc)};
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    if (numbers[i] > std::numeric_limits<std::uint32_t>::max())
      return std::nullopt;
    oid.push_back(static_cast<std::uint32_t>(numbers[i]));
  }
  // The arc count is bounded by the library's kMaxOidArcs.
  if (oid.size() > platform::snmp::kMaxOidArcs)
    return std::nullopt;
  return oid;
}

std::optional<Value> ValueOf(const Element& element) {
  const auto number = [&](ValueKind kind) -> std::optional<Value> {
    const auto read = IntegerOf(element.content);
    if (!read)
      return std::nullopt;
    return Value{.kind = kind, .number = *read};
  };
  const auto bytes = [&](ValueKind kind) {
    return Value{.kind = kind, .bytes = std::string(element.content)};
  };
  // An unknown tag yields nothing, which makes BindingsOf refuse the whole request.
  switch (element.tag) {
    case kNull:
      return Value{};
    case kInteger:
      return number(ValueKind::kInteger);
    case kOctetString:
      return bytes(ValueKind::kOctetString);
    case kObjectId: {
      const auto oid = OidOf(element.content);
      if (!oid)
        return std::nullopt;
      // OID values are held as dotted text, the same form EncodeValue parses back.
      return Value{.kind = ValueKind::kObjectId, .bytes = platform::snmp::FormatOid(*oid)};
    }
    case kIpAddress:
      return bytes(ValueKind::kIpAddress);
    case kCounter:
      return number(ValueKind::kCounter);
    case kGauge:
      return number(ValueKind::kGauge);
    case kTimeTicks:
      return number(ValueKind::kTimeTicks);
    case kOpaque:
      return bytes(ValueKind::kOpaque);
    default:
      return std::nullopt;
  }
}

std::optional<PduType> RequestTypeOf(unsigned char tag) {
  switch (tag) {
    case kGetRequest:
      return PduType::kGet;
    case kGetNextRequest:
      return PduType::kGetNext;
    case kSetRequest:
      return PduType::kSet;
    default:
      return std::nullopt;
  }
}

// Each binding must be a SEQUENCE of exactly an OID and one value; one bad binding fails the whole
// list. An empty list gives an empty vector, not nothing.
std::optional<std::vector<platform::snmp::VarBind>> BindingsOf(std::string_view content) {
  std::vector<platform::snmp::VarBind> bindings;
  ElementReader list(content);
  while (!list.AtEnd()) {
    const auto pair = list.Next(kSequence);
    if (!pair)
      return std::nullopt;
    ElementReader fields(*pair);
    const auto name = fields.Next(kObjectId);
    const auto value = fields.Next();
    if (!name || !value || !fields.AtEnd())
      return std::nullopt;
    auto oid = OidOf(*name);
    auto typed = ValueOf(*value);
    if (!oid || !typed)
      return std::nullopt;
    bindings.push_back({.oid = std::move(*oid), .value = std::move(*typed)});
  }
  return bindings;
}

}  // namespace

std::optional<RequestMessage> DecodeRequest(std::string_view datagram) {
  ElementReader outer(datagram);
  // The message must be one SEQUENCE filling the whole datagram; trailing bytes are refused.
  const auto message = outer.Next(kSequence);
  if (!message || !outer.AtEnd())
    return std::nullopt;
  ElementReader fields(*message);
  const auto version = fields.Next(kInteger);
  const auto community = fields.Next(kOctetString);
  const auto pdu = fields.Next();
  // An unreadable version gives an empty optional, which is unequal to 0, so it is refused too.
  if (!version || IntegerOf(*version) != kVersion1 || !community || !pdu || !fields.AtEnd())
    return std::nullopt;
  const auto type = RequestTypeOf(pdu->tag);
  if (!type)
    return std::nullopt;

  // The request's error status and index must be INTEGERs, but their values are not used.
  ElementReader parts(pdu->content);
  const auto requestId = parts.Next(kInteger);
  const auto errorStatus = parts.Next(kInteger);
  const auto errorIndex = parts.Next(kInteger);
  const auto list = parts.Next(kSequence);
  if (!requestId || !errorStatus || !errorIndex || !list || !parts.AtEnd())
    return std::nullopt;
  const auto id = IntegerOf(*requestId);
  auto bindings = BindingsOf(*list);
  // Request ids must fit int32, the width SNMP v1 gives them.
  if (!id || *id < std::numeric_limits<std::int32_t>::min() ||
      *id > std::numeric_limits<std::int32_t>::max() || !bindings)
    return std::nullopt;
  return RequestMessage{
      .requestId = static_cast<std::int32_t>(*id),
      .request = {
          .type = *type, .community = std::string(*community), .bindings = std::move(*bindings)}};
}

// Built from the inside out (bindings, then PDU, then message), so every length is known when it
// is written. The int64 id and the error fields are written as given, even when they exceed 32
// bits.
std::string EncodeResponse(std::int64_t requestId, std::string_view community,
                           const platform::snmp::Response& response) {
  std::string list;
  for (const auto& binding : response.bindings)
    list += Tlv(kSequence, Tlv(kObjectId, OidContent(binding.oid)) + EncodeValue(binding.value));
  const std::string pdu = Tlv(kInteger, IntegerContent(requestId)) +
                          Tlv(kInteger, IntegerContent(response.errorStatus)) +
                          Tlv(kInteger, IntegerContent(response.errorIndex)) + Tlv(kSequence, list);
  // Version 0 and the GetResponse tag always; the community is copied as given.
  return Tlv(kSequence, Tlv(kInteger, IntegerContent(kVersion1)) + Tlv(kOctetString, community) +
                            Tlv(kGetResponse, pdu));
}

}  // namespace testing_switches
