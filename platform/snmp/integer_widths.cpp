// BER as X.690 writes it: a tag byte, a length (short form, or 0x80 plus the
// count of the length bytes that follow), the content. A constructed element
// (bit 0x20 of its tag) holds further elements; the others hold bytes.
#include "platform/snmp/integer_widths.h"

#include <cstddef>
#include <optional>

namespace platform::snmp {
namespace {

constexpr unsigned char kConstructed = 0x20;
constexpr unsigned char kTagNumberMask = 0x1F;  // 0x1F: a tag number in further bytes
constexpr unsigned char kLongLength = 0x80;
constexpr unsigned char kSignBit = 0x80;
constexpr unsigned kBitsPerByte = 8;
constexpr std::size_t kMaxLengthBytes = 4;
// The most levels of elements: a message, its PDU, the binding list, a
// binding and its value are five.
constexpr int kMaxDepth = 8;
constexpr std::size_t kNumberBytes = 4;

// The number kinds of RFC 1157, by tag.
constexpr unsigned char kInteger = 0x02;
constexpr unsigned char kCounter = 0x41;
constexpr unsigned char kGauge = 0x42;
constexpr unsigned char kTimeTicks = 0x43;

struct Element {
  unsigned char tag;
  std::string_view content;
};

// Takes the element at the front of `bytes`; nothing when what is there is
// not one.
std::optional<Element> TakeElement(std::string_view& bytes) {
  if (bytes.size() < 2)
    return std::nullopt;
  const auto tag = static_cast<unsigned char>(bytes[0]);
  const auto first = static_cast<unsigned char>(bytes[1]);
  if ((tag & kTagNumberMask) == kTagNumberMask)
    return std::nullopt;
  std::size_t at = 2;
  std::size_t length = first;
  if ((first & kLongLength) != 0) {
    const std::size_t count = first & ~kLongLength;
    // 0 would be the indefinite form, which SNMP does not use.
    if (count == 0 || count > kMaxLengthBytes || bytes.size() - at < count)
      return std::nullopt;
    length = 0;
    for (std::size_t i = 0; i < count; ++i)
      length = (length << kBitsPerByte) | static_cast<unsigned char>(bytes[at++]);
  }
  if (bytes.size() - at < length)
    return std::nullopt;
  const Element element{tag, bytes.substr(at, length)};
  bytes.remove_prefix(at + length);
  return element;
}

// The content of a number without the leading bytes that only extend the
// sign of the byte after them (two's complement): what carries the value.
std::string_view Significant(std::string_view content) {
  while (content.size() > 1) {
    const auto lead = static_cast<unsigned char>(content[0]);
    const bool nextNegative = (static_cast<unsigned char>(content[1]) & kSignBit) != 0;
    if (!((lead == 0x00 && !nextNegative) || (lead == 0xFF && nextNegative)))
      break;
    content.remove_prefix(1);
  }
  return content;
}

bool FitsSigned32(std::string_view content) {
  return !content.empty() && Significant(content).size() <= kNumberBytes;
}

// Unsigned kinds: leading zero bytes do not count (2^32-1 is 00 FF FF FF FF).
bool FitsUnsigned32(std::string_view content) {
  if (content.empty())
    return false;
  while (content.size() > 1 && content[0] == '\0')
    content.remove_prefix(1);
  return content.size() <= kNumberBytes;
}

bool ElementFits(const Element& element, int depth);

// True when `bytes` are whole elements, each of which fits.
bool ElementsFit(std::string_view bytes, int depth) {
  while (!bytes.empty()) {
    const std::optional<Element> element = TakeElement(bytes);
    if (!element || !ElementFits(*element, depth))
      return false;
  }
  return true;
}

// `depth`: the element's level, 1 for the message itself.
bool ElementFits(const Element& element, int depth) {
  if (depth > kMaxDepth)
    return false;
  if ((element.tag & kConstructed) != 0)
    return ElementsFit(element.content, depth + 1);
  switch (element.tag) {
    case kInteger:
      return FitsSigned32(element.content);
    case kCounter:
    case kGauge:
    case kTimeTicks:
      return FitsUnsigned32(element.content);
    default:
      return true;
  }
}

}  // namespace

bool IntegersFitTheirTypes(std::string_view datagram) {
  const std::optional<Element> message = TakeElement(datagram);
  return message && datagram.empty() && (message->tag & kConstructed) != 0 &&
         ElementFits(*message, 1);
}

}  // namespace platform::snmp
