// A hex mask word typed into a definition page, as its staging field holds
// it: the number the user typed, written with exactly the field's digits.
// A field such as "Source Port Mask (0-FFFF)" takes a number, so "FF" is
// 0x00FF; the writers read a mask text from its first digit and several
// words are joined into one field (offset windows, the wide user-defined
// mask), so a short word would shift every digit after it.
//
// Any thread: pure function.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// `typed` padded on the left with zeros to `digits` hex digits (empty text
// is the word 0); nothing when it is not hex digits only (HexMaskText) or
// has more than `digits` of them.
[[nodiscard]] std::optional<std::string> HexMaskWord(std::string_view typed, std::size_t digits);

}  // namespace corvane
