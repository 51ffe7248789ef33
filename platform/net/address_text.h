// IP addresses as text: the one reader of dotted IPv4 and of IPv6 text, for
// code that must not include the system's networking headers.
//
// Any thread: pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// A dotted IPv4 address ("192.0.2.7") in network byte order; nullopt for
// anything else (host names, IPv6, a zero byte inside).
[[nodiscard]] std::optional<std::uint32_t> ParseIpv4Address(std::string_view text);
// An IPv4 address in network byte order as dotted text.
[[nodiscard]] std::string Ipv4AddressText(std::uint32_t address_network_order);

// The 16 bytes of an IPv6 address in its text forms ("2001:db8::1",
// "::ffff:192.0.2.7"), in network order; nullopt for anything else: text
// without a ':' (32 bare hex digits, dotted IPv4), a zone ("fe80::1%eth0"),
// blanks, a zero byte inside, text longer than any address's.
[[nodiscard]] std::optional<std::array<std::uint8_t, 16>> ParseIpv6Address(std::string_view text);

}  // namespace platform::net
