#include "framework/conversions/hex_bytes.h"

#include "platform/base/hex.h"

namespace framework {
namespace {

constexpr int kBitsPerDigit = 4;

// A character that is no hex digit counts as 0 (every caller passes digits;
// this keeps stray input from turning into garbage bits).
int DigitOrZero(char c) {
  const int value = platform::HexDigitValue(c);
  return value < 0 ? 0 : value;
}

char DigitAt(std::string_view hex, std::size_t index) {
  return index < hex.size() ? hex[index] : '0';
}

}  // namespace

std::uint8_t HexPairToByte(char high, char low) {
  return static_cast<std::uint8_t>((DigitOrZero(high) << kBitsPerDigit) | DigitOrZero(low));
}

void HexToBytes(std::string_view hex, std::span<std::uint8_t> out) {
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = HexPairToByte(DigitAt(hex, 2 * i), DigitAt(hex, 2 * i + 1));
}

std::array<std::uint8_t, kMacBytes> HexToMac(std::string_view hex) {
  std::array<std::uint8_t, kMacBytes> bytes{};
  HexToBytes(hex, bytes);
  return bytes;
}

std::array<std::uint8_t, kBitmapBytes8> HexToBytes8(std::string_view hex) {
  std::array<std::uint8_t, kBitmapBytes8> bytes{};
  HexToBytes(hex, bytes);
  return bytes;
}

std::array<std::uint8_t, kBitmapBytes96> HexToBytes96(std::string_view hex) {
  std::array<std::uint8_t, kBitmapBytes96> bytes{};
  HexToBytes(hex, bytes);
  return bytes;
}

std::array<std::uint8_t, kOctetBytes20> HexToBytes20(std::string_view hex) {
  // Unlike the other widths, a lone last digit is no byte: the bytes of a
  // value shorter than 20 stay as the caller cleared them.
  std::array<std::uint8_t, kOctetBytes20> bytes{};
  for (std::size_t i = 0; i < bytes.size() && 2 * i + 1 < hex.size(); ++i)
    bytes[i] = HexPairToByte(hex[2 * i], hex[2 * i + 1]);
  return bytes;
}

std::string BytesToHex(std::string_view bytes, std::size_t width) {
  std::string hex = platform::HexEncode(bytes.substr(0, width), platform::HexCase::kUpper);
  hex.resize(2 * width, '0');
  return hex;
}

std::string BytesToHex(std::string_view bytes) {
  return platform::HexEncode(bytes, platform::HexCase::kUpper);
}

}  // namespace framework
