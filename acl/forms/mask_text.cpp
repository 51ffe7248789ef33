/*
 * Turns typed mask text into the hex a staging row holds, refusing text that is not hex or is too
 * long. An IPv6 mask may also be typed as an address.
 */
#include "acl/forms/mask_text.h"

#include "platform/base/hex.h"
#include "platform/net/address_text.h"

namespace corvane {
namespace {

constexpr std::size_t kIpv6Digits = 32;

}  // namespace

std::optional<std::string> HexMaskText(std::string_view typed, std::size_t maxDigits) {
  if (typed.size() > maxDigits || !platform::IsHexDigits(typed))
    return std::nullopt;
  return std::string(typed);
}

std::optional<std::string> Ipv6MaskText(std::string_view typed) {
  // Plain hex is tried first; otherwise the address's 16 bytes become 32 upper-case digits.
  if (auto hex = HexMaskText(typed, kIpv6Digits))
    return hex;
  const auto bytes = platform::net::ParseIpv6Address(typed);
  if (!bytes)
    return std::nullopt;
  return platform::HexEncode(*bytes, platform::HexCase::kUpper);
}

}  // namespace corvane
