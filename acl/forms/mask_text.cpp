#include "acl/forms/mask_text.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "framework/conversions/hex_bytes.h"

namespace corvane {
namespace {

constexpr std::size_t kIpv6Digits = 32;

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<std::string> HexMaskText(std::string_view typed, std::size_t maxDigits) {
  if (typed.size() > maxDigits || !std::all_of(typed.begin(), typed.end(), IsHexDigit))
    return std::nullopt;
  return std::string(typed);
}

std::optional<std::string> Ipv6MaskText(std::string_view typed) {
  if (auto hex = HexMaskText(typed, kIpv6Digits))
    return hex;
  if (typed.find(':') == std::string_view::npos || typed.size() >= INET6_ADDRSTRLEN)
    return std::nullopt;
  // inet_pton wants a terminated string; the length check keeps it small.
  const std::string text(typed);
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1)
    return std::nullopt;
  return framework::BytesToHex(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace corvane
