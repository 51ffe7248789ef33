// The hex mask fields of the profile definition pages (TCP/UDP port masks,
// the user-defined protocol mask, IPv6 masks, offset windows, chunk masks):
// what the user typed becomes the hex text the staging row holds, or is
// refused, since the writers would send a character that is not a hex digit
// as 0 without a word.
//
// Any thread: pure functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// `typed` when it holds hex digits only, at most `maxDigits` of them (empty
// text stays empty: the field is unused). Nothing otherwise.
[[nodiscard]] std::optional<std::string> HexMaskText(std::string_view typed, std::size_t maxDigits);

// An IPv6 mask: up to 32 hex digits as HexMaskText takes them, or standard
// IPv6 text ("ffff:ffff::"), which gives its 32 upper-case hex digits.
// Nothing for any other text.
[[nodiscard]] std::optional<std::string> Ipv6MaskText(std::string_view typed);

}  // namespace corvane
