/*
 * Turns MAC addresses, IPv4 addresses and port numbers into OID index text, or refuses them. MAC
 * text is trimmed and upper-cased by NormalizedMac. IsValidMac checks that form, and MacIndex
 * reuses it, turning each pair of hex digits into a decimal byte with HexPairToByte. MacBytesIndex
 * does the same for 6 raw bytes. Ipv4Index and PortIndex read digits with platform::DigitsValue
 * and return text only when every part passes; no state is kept between calls.
 */
#include "framework/conversions/oid_index.h"

#include <cctype>
#include <climits>

#include "framework/conversions/hex_bytes.h"
#include "platform/base/decimal_text.h"

namespace framework {
namespace {

constexpr int kIpv4Parts = 4;
constexpr int kIpv4PartMax = 255;
constexpr std::size_t kIpv4PartDigits = 3;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only space, tab, CR and LF are trimmed, and only at the ends; a blank inside the MAC fails the
// digit check.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// Lower case is never seen here, because callers check text already upper-cased by NormalizedMac.
bool IsUpperHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string NormalizedMac(std::string_view text) {
  std::string mac(Trimmed(text));
  for (char& c : mac)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return mac;
}

bool IsValidMac(std::string_view text) {
  const std::string mac = NormalizedMac(text);
  if (mac.size() != kMacDigits)
    return false;
  for (const char c : mac) {
    if (!IsUpperHexDigit(c))
      return false;
  }
  return true;
}

std::optional<std::string> MacIndex(std::string_view mac) {
  if (!IsValidMac(mac))
    return std::nullopt;
  const std::string digits = NormalizedMac(mac);
  std::string index;
  // Twelve digits are taken two at a time, giving six numbers; "FFFFFFFFFFFF" gives
  // "255.255.255.255.255.255".
  for (std::size_t i = 0; i < kMacDigits; i += 2) {
    if (!index.empty())
      index += '.';
    index += std::to_string(HexPairToByte(digits[i], digits[i + 1]));
  }
  return index;
}

std::optional<std::string> MacBytesIndex(std::string_view bytes) {
  if (bytes.size() != kMacBytes)
    return std::nullopt;
  std::string index;
  for (const char byte : bytes) {
    if (!index.empty())
      index += '.';
    // The cast to unsigned char makes bytes from 0x80 up print as 128 to 255 rather than negative;
    // 0xA0 gives "160".
    index += std::to_string(static_cast<unsigned char>(byte));
  }
  return index;
}

std::optional<std::string> Ipv4Index(std::string_view address) {
  std::string_view rest = address;
  // Every part but the last must end at a "." and the last must have none, so "1.2.3" fails at its
  // third part and "1.2.3.4.5" at its fourth.
  for (int part = 0; part < kIpv4Parts; ++part) {
    const std::size_t dot = rest.find('.');
    const bool last = part == kIpv4Parts - 1;
    if (last != (dot == std::string_view::npos))
      return std::nullopt;
    const std::string_view number = last ? rest : rest.substr(0, dot);
    const std::optional<int> value = platform::DigitsValue(number);
    // The length check refuses "0001" although its value is 1; "256" fails the range.
    if (!value || number.size() > kIpv4PartDigits || *value > kIpv4PartMax)
      return std::nullopt;
    if (!last)
      rest.remove_prefix(dot + 1);
  }
  return std::string(address);
}

std::optional<std::string> PortIndex(std::string_view port) {
  // The value is written back with std::to_string, so "007" gives "7" and "0" is refused by the
  // check below.
  const std::optional<int> value = platform::DigitsValue(port);
  // DigitsValue saturates: a number that large is no port either.
  if (!value || *value < 1 || *value == INT_MAX)
    return std::nullopt;
  return std::to_string(*value);
}

}  // namespace framework
