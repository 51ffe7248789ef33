// Hexadecimal text and the bytes of SNMP OCTET STRING values: port bitmaps
// and MAC addresses as the feature pages send and read them.
//
// Two digits make one byte, first digit high. Text shorter than the bytes
// asked for reads as if padded with "0" digits; a character that is not a
// hex digit counts as 0. Nothing here fails or reads past its input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace framework {

// Byte widths the pages send.
inline constexpr std::size_t kMacBytes = 6;
inline constexpr std::size_t kBitmapBytes4 = 4;    // ports 1-32
inline constexpr std::size_t kBitmapBytes8 = 8;    // ports 1-64
inline constexpr std::size_t kBitmapBytes96 = 96;  // ports 1-128, then zero bytes
// The ACL tables' octet strings of up to 20 bytes: a user-defined mask, and
// 8- or 16-byte values (port bitmaps, IPv6 addresses, offset windows) that
// are sent as the leading bytes of the 20.
inline constexpr std::size_t kOctetBytes20 = 20;

// 16 x value(high) + value(low); "0"-"9", "a"-"f", "A"-"F" count 0-15, any
// other character 0.
[[nodiscard]] std::uint8_t HexPairToByte(char high, char low);

// Fills `out` pair by pair from the first 2 x out.size() digits of `hex`.
void HexToBytes(std::string_view hex, std::span<std::uint8_t> out);

[[nodiscard]] std::array<std::uint8_t, kMacBytes> HexToMac(std::string_view hex);
[[nodiscard]] std::array<std::uint8_t, kBitmapBytes8> HexToBytes8(std::string_view hex);
[[nodiscard]] std::array<std::uint8_t, kBitmapBytes96> HexToBytes96(std::string_view hex);
// Byte k from characters 2k and 2k+1 of `hex`, for k from 0 to 19; a byte
// for which `hex` holds no complete pair of characters is 0.
[[nodiscard]] std::array<std::uint8_t, kOctetBytes20> HexToBytes20(std::string_view hex);

// Upper-case hex text of the first `width` bytes of `bytes`, two digits a
// byte; bytes missing from a shorter value are written as "00".
[[nodiscard]] std::string BytesToHex(std::string_view bytes, std::size_t width);
// Upper-case hex text of every byte.
[[nodiscard]] std::string BytesToHex(std::string_view bytes);

}  // namespace framework
