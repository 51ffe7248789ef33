/*
 * Parses decimal numbers and dotted IPv4 text into values, and formats address bytes back into
 * dotted text. Every parser goes through ParseDigits, which takes the whole text or fails and
 * stops as soon as the value passes the caller's limit. ParseInt32 first removes one leading "-"
 * and widens its limit by one. ParseIpv4 cuts the text at each dot and limits each part to three
 * digits and 255.
 */
#include "platform/snmp/text_fields.h"

#include <limits>

namespace platform::snmp {
namespace {

constexpr std::uint64_t kDecimalBase = 10;
constexpr int kIpv4Parts = 4;
constexpr std::uint32_t kMaxIpv4Part = 255;
// "255" is the longest part; longer ones ("0001") are refused. Leading zeros
// are decimal ("010" is 10), never octal.
constexpr std::size_t kMaxIpv4PartDigits = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits' value if it is at most `limit`.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, std::uint64_t limit) {
  if (digits.empty())
    return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c))
      return std::nullopt;
    value = value * kDecimalBase + static_cast<std::uint64_t>(c - '0');
    // Checking after every digit keeps the value small: the limit is at most 2^32, so value * 10 +
    // 9 never comes near 2^64. For example, "300" with limit 255 reads 3, then 30, then 300, which
    // is above 255, so the result is nothing.
    if (value > limit)
      return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  // Only one "-" is removed. For "--1", the second "-" fails in ParseDigits, and a lone "-" leaves
  // empty text, which also fails.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative)
    text.remove_prefix(1);
  // The magnitude of the most negative value is one more than the largest.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  const auto magnitude = ParseDigits(text, limit);
  if (!magnitude)
    return std::nullopt;
  // The sign is applied in 64 bits, so negating 2147483648 cannot overflow before the cast down to
  // 32 bits.
  const auto signedValue = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -signedValue : signedValue);
}

std::optional<std::uint32_t> ParseUint32(std::string_view text) {
  const auto value = ParseDigits(text, std::numeric_limits<std::uint32_t>::max());
  if (!value)
    return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::string> ParseIpv4(std::string_view text) {
  std::string bytes;
  for (int part = 0; part < kIpv4Parts; ++part) {
    const std::size_t dot = text.find('.');
    const bool last = part == kIpv4Parts - 1;
    // A dot must be missing only in the fourth part. "1.2.3" fails at the fourth part because no
    // dot is found before the end, and "1.2.3.4.5" fails because the fourth part still has a dot.
    // "1..2.3" fails later on its empty part.
    if (last != (dot == std::string_view::npos))
      return std::nullopt;
    const std::string_view digits = text.substr(0, dot);
    if (digits.size() > kMaxIpv4PartDigits)
      return std::nullopt;
    const auto value = ParseDigits(digits, kMaxIpv4Part);
    if (!value)
      return std::nullopt;
    bytes.push_back(static_cast<char>(*value));
    // dot + 1 also skips the dot itself; after the fourth part the whole rest goes, which is empty
    // by then.
    text.remove_prefix(last ? text.size() : dot + 1);
  }
  return bytes;
}

std::string FormatIpv4(std::string_view bytes) {
  std::string text;
  // Reading as unsigned char prints bytes above 127 as 128..255 rather than negative numbers.
  // Empty input gives "".
  for (unsigned char byte : bytes) {
    if (!text.empty())
      text += '.';
    text += std::to_string(byte);
  }
  return text;
}

}  // namespace platform::snmp
