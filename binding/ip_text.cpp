/*
 * Reads dotted IPv4 text in two ways. The first folds its four parts into one 32-bit number, first
 * part highest. The second checks each part as an octet, rebuilds the text from the octet values,
 * and refuses the all-zero address.
 */
#include "binding/ip_text.h"

#include "platform/base/decimal_text.h"

namespace tessmar {
namespace {

constexpr int kParts = 4;
constexpr std::uint32_t kOctetBase = 256;

}  // namespace

std::uint32_t IpTextToNumber(std::string_view text) {
  std::uint32_t number = 0;
  for (int part = 0; part < kParts; ++part) {
    const std::size_t dot = text.find('.');
    const bool last = part == kParts - 1;
    // Exactly three dots are needed: a last part still holding a dot ("1.2.3.4.5") or an earlier
    // part without one ("1.2.3") gives kNotFourParts.
    if (last ? dot != std::string_view::npos : dot == std::string_view::npos)
      return kNotFourParts;
    const std::string_view digits = last ? text : text.substr(0, dot);
    // Unsigned arithmetic wraps as the 32-bit product does.
    number = number * kOctetBase + static_cast<std::uint32_t>(platform::DecimalPrefixValue(digits));
    if (!last)
      text.remove_prefix(dot + 1);
  }
  return number;
}

std::optional<std::string> Ipv4Index(std::string_view text) {
  constexpr std::size_t kMostDigits = 3;
  constexpr int kHighestOctet = 255;
  std::string index;
  bool allZero = true;
  for (int part = 0; part < kParts; ++part) {
    const std::size_t dot = text.find('.');
    const bool last = part == kParts - 1;
    if (last != (dot == std::string_view::npos))
      return std::nullopt;
    const std::string_view digits = text.substr(0, dot);
    const std::optional<int> octet = platform::DigitsValue(digits);
    // A part of more than three digits, without a value, or above 255 rejects the whole text.
    if (digits.size() > kMostDigits || !octet || *octet > kHighestOctet)
      return std::nullopt;
    allZero = allZero && *octet == 0;
    // The index is written from the parsed values, not copied from the input, so each part appears
    // as std::to_string prints it.
    index += (part ? "." : "") + std::to_string(*octet);
    if (!last)
      text.remove_prefix(dot + 1);
  }
  if (allZero)
    return std::nullopt;
  return index;
}

}  // namespace tessmar
