// Dotted IPv4 text as a number that orders addresses as they are ordered,
// most significant octet first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessmar {

// What IpTextToNumber gives a text that is not four dot-separated parts.
inline constexpr std::uint32_t kNotFourParts = 0xFFFFFFFFu;

// Four parts split at ".", each read as atoi reads it, combined as
// ((p1 x 256 + p2) x 256 + p3) x 256 + p4 in unsigned 32 bits (a part above
// 255 spills into the one before, as the product does). Fewer than four
// parts, or a further "." after the fourth, give kNotFourParts.
[[nodiscard]] std::uint32_t IpTextToNumber(std::string_view text);

// The one check of an IP address the binding wizard keeps, adds, transfers,
// writes or destroys: four decimal parts 0-255 and not 0.0.0.0 (the empty
// address control). Gives the address as the index of its binding-table
// row ("a.b.c.d", no leading zeros); nothing for any other text.
[[nodiscard]] std::optional<std::string> Ipv4Index(std::string_view text);

}  // namespace tessmar
