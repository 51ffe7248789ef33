/*
 * Encodes bytes as pairs of hex digits, high nibble first, in a chosen letter case, and decodes
 * pairs of either case back into bytes. Writing goes through HexDigit and reading through
 * HexDigitValue.
 */
#include "platform/base/hex.h"

#include <algorithm>

namespace platform {
namespace {

constexpr unsigned kBitsPerDigit = 4;
constexpr unsigned kDigitMask = 0x0Fu;
constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

}  // namespace

bool IsHexDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

char HexDigit(unsigned value, HexCase letters) {
  const char* digits = letters == HexCase::kUpper ? kUpperDigits : kLowerDigits;
  // The mask keeps only the low four bits, so AppendHexByte can pass the whole byte for the low
  // digit.
  return digits[value & kDigitMask];
}

void AppendHexByte(std::string& out, std::uint8_t byte, HexCase letters) {
  // For 0xA7 the shift gives 0xA and the masked byte gives 0x7, written as "a7" or "A7".
  out += HexDigit(byte >> kBitsPerDigit, letters);
  out += HexDigit(byte, letters);
}

std::string HexEncode(std::string_view bytes, HexCase letters) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char byte : bytes)
    AppendHexByte(hex, static_cast<std::uint8_t>(byte), letters);
  return hex;
}

std::string HexEncode(std::span<const std::uint8_t> bytes, HexCase letters) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const std::uint8_t byte : bytes)
    AppendHexByte(hex, byte, letters);
  return hex;
}

std::optional<std::uint8_t> HexPairValue(char high, char low) {
  const int high_value = HexDigitValue(high);
  const int low_value = HexDigitValue(low);
  if (high_value < 0 || low_value < 0)
    return std::nullopt;
  return static_cast<std::uint8_t>((static_cast<unsigned>(high_value) << kBitsPerDigit) |
                                   static_cast<unsigned>(low_value));
}

std::optional<std::string> HexDecode(std::string_view hex) {
  // An odd length is refused before the loop, because the loop reads hex[at + 1] and relies on
  // every pair being complete.
  if (hex.size() % 2 != 0)
    return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    const std::optional<std::uint8_t> byte = HexPairValue(hex[at], hex[at + 1]);
    if (!byte)
      return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

}  // namespace platform
