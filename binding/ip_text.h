// Dotted IPv4 text as a number that orders addresses as they are ordered,
// most significant octet first.
#pragma once

#include <cstdint>
#include <string_view>

namespace tessmar {

// What IpTextToNumber gives a text that is not four dot-separated parts.
inline constexpr std::uint32_t kNotFourParts = 0xFFFFFFFFu;

// Four parts split at ".", each read as atoi reads it, combined as
// ((p1 x 256 + p2) x 256 + p3) x 256 + p4 in unsigned 32 bits (a part above
// 255 spills into the one before, as the product does). Fewer than four
// parts, or a further "." after the fourth, give kNotFourParts.
[[nodiscard]] std::uint32_t IpTextToNumber(std::string_view text);

}  // namespace tessmar
