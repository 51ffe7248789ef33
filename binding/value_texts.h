// The texts the binding wizard makes of values read from a switch: MAC
// addresses, port bitmaps, a binding's status and mode.
//
// Thread-safe: plain functions.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tessmar {

// 12 upper-case hexadecimal digits of a 6-byte address; empty for a value of
// any other length, which is no MAC address (nor one to bind).
[[nodiscard]] std::string MacText(std::string_view bytes);

// The 6 bytes a MAC text names, so that texts naming one address compare
// alike whatever their case or separators: 12 hexadecimal digits (either
// case), six pairs joined by ":" or "-", or three fours joined by "."; blanks
// around it are ignored. Nothing for any other text (an empty one: a MAC not
// read).
[[nodiscard]] std::optional<std::string> MacBytes(std::string_view text);

// The ports a port-list text names ("1,3-5", "5-3" as 3-5), so that lists
// naming the same ports compare alike however they are written; "0" (a
// binding on no port) names none. Nothing for a text that is no port list
// (empty: ports not read; another character, a port 0 or beyond any bitmap).
[[nodiscard]] std::optional<std::set<int>> PortSet(std::string_view text);

// Port-list text of a port bitmap of `widthBytes` bytes: a shorter value
// holds no ports beyond its end, a longer one is read to that width; "0"
// for a bitmap without ports.
[[nodiscard]] std::string BitmapPortList(std::string_view bytes, int widthBytes);

// A binding's status and mode as the pages and files name them, and the
// INTEGER each column holds for them: 1 "InActive", 2 "Active"; 1 "ARP",
// 2 "ACL". A switch's other values read as the second text.
inline constexpr std::string_view kStatusInactive = "InActive";
inline constexpr std::string_view kStatusActive = "Active";
inline constexpr std::string_view kModeArp = "ARP";
inline constexpr std::string_view kModeAcl = "ACL";

[[nodiscard]] std::string_view StatusText(std::string_view value);
[[nodiscard]] std::string_view ModeText(std::string_view value);
// The column's value of a status or mode text; "2" for any text but the first.
[[nodiscard]] std::string_view StatusValue(std::string_view text);
[[nodiscard]] std::string_view ModeValue(std::string_view text);
[[nodiscard]] bool IsStatusText(std::string_view text);
[[nodiscard]] bool IsModeText(std::string_view text);

}  // namespace tessmar
