// Hexadecimal text: the one encoder and decoder of hex digits every piece
// uses. Two digits make one byte, the high digit first.
//
// Any thread: pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The value of one hex digit of either case, or -1 when `c` is not one.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// True when every character of `text` is a hex digit of either case (an
// empty text too).
[[nodiscard]] bool IsHexDigits(std::string_view text);

// The case of the digits "a" to "f" an encoder writes.
enum class HexCase : std::uint8_t { kUpper, kLower };

// The digit of `value` (0 to 15; higher bits are ignored).
[[nodiscard]] char HexDigit(unsigned value, HexCase letters);

// Appends the two digits of `byte`.
void AppendHexByte(std::string& out, std::uint8_t byte, HexCase letters);

// Two digits for every byte, nothing between them.
[[nodiscard]] std::string HexEncode(std::string_view bytes, HexCase letters);
[[nodiscard]] std::string HexEncode(std::span<const std::uint8_t> bytes, HexCase letters);

// The byte of two digits, or nothing when either is not a hex digit.
[[nodiscard]] std::optional<std::uint8_t> HexPairValue(char high, char low);

// The bytes of `hex`: digits of either case, two a byte. Nothing for an odd
// number of digits or any character that is not a hex digit (a zero byte
// included).
[[nodiscard]] std::optional<std::string> HexDecode(std::string_view hex);

}  // namespace platform
