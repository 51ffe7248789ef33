// Values that become part of an OID index when a page writes a table row:
// port numbers, IPv4 addresses and MAC addresses. Each is either encoded
// exactly as the switch expects it or refused; a refused value means the
// request is not sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// Hex digits of a MAC address as the pages show and type it.
inline constexpr std::size_t kMacDigits = 12;

// A MAC entry is valid when, upper-cased and without blanks at either end,
// it is exactly 12 characters, each "0" to "9" or "A" to "F".
[[nodiscard]] bool IsValidMac(std::string_view text);

// The MAC, upper-cased and without blanks at either end: the form in which
// two entries are compared.
[[nodiscard]] std::string NormalizedMac(std::string_view text);

// The MAC as six decimal numbers joined by "." ("00A0C9010203" gives
// "0.160.201.1.2.3"); nothing when it is not valid.
[[nodiscard]] std::optional<std::string> MacIndex(std::string_view mac);

// A MAC address as a switch gives it (exactly 6 bytes) as six decimal
// numbers joined by "."; nothing for any other length.
[[nodiscard]] std::optional<std::string> MacBytesIndex(std::string_view bytes);

// A dotted IPv4 address: four decimal numbers 0-255, each of one to three
// digits, joined by "."; given back as it stands, nothing otherwise.
[[nodiscard]] std::optional<std::string> Ipv4Index(std::string_view address);

// A port number: digits only, 1 or more; given back without leading
// zeros, nothing otherwise.
[[nodiscard]] std::optional<std::string> PortIndex(std::string_view port);

}  // namespace framework
