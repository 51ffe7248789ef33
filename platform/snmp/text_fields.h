// Decoders for the short texts the snmp layer accepts from its callers and
// fixture files: decimal numbers and dotted IPv4 addresses. Each takes the
// whole text or fails; none skips blanks, accepts a "+" or reads past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::snmp {

// A decimal number with an optional leading "-" that fits `std::int32_t`.
[[nodiscard]] std::optional<std::int32_t> ParseInt32(std::string_view text);
// Unsigned decimal digits whose value fits `std::uint32_t`.
[[nodiscard]] std::optional<std::uint32_t> ParseUint32(std::string_view text);
// "a.b.c.d" with four decimal parts 0..255 (no host names, no short forms):
// the 4 bytes in network order.
[[nodiscard]] std::optional<std::string> ParseIpv4(std::string_view text);
// 4 bytes in network order as "a.b.c.d"; other lengths give their bytes
// joined by "." all the same, so that nothing is hidden.
[[nodiscard]] std::string FormatIpv4(std::string_view bytes);

}  // namespace platform::snmp
