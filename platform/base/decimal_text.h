// Decimal numbers in texts: a strict reader of whole numbers and one that
// reads a leading number the way the C library's atoi does. Both saturate
// instead of overflowing.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The number the text starts with, as the C library's atoi reads it: leading
// blanks, an optional sign, then digits; 0 when there are none. Saturates at
// the int range instead of overflowing.
[[nodiscard]] int DecimalPrefixValue(std::string_view text);

// The number when the whole text is digits (at least one); saturates at the
// int maximum. Nothing otherwise.
[[nodiscard]] std::optional<int> DigitsValue(std::string_view text);

}  // namespace platform
