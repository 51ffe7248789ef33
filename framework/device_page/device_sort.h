// The comparisons by which the device list sorts its rows. Each returns a
// negative value, 0 or a positive value as `left` sorts before, with or after
// `right`.
#pragma once

#include <string_view>

namespace framework {

// Dotted addresses: up to four dot-separated fields compared from the left as
// decimal numbers (read as CompareNumericText reads a text); a missing or
// empty field counts as 0. The first field that differs decides.
[[nodiscard]] int CompareIpText(std::string_view left, std::string_view right);

// Both texts as decimal numbers (leading blanks and a sign allowed, reading
// stops at the first non-digit, no digits read as 0).
[[nodiscard]] int CompareNumericText(std::string_view left, std::string_view right);

// The comparison of the device list's column `column`: CompareIpText for the
// address column, CompareNumericText for the device id column, byte-wise for
// every other column.
[[nodiscard]] int CompareDeviceColumn(int column, std::string_view left, std::string_view right);

}  // namespace framework
