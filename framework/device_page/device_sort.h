// The comparisons by which lists sort their rows, and the one sorted order
// every list's sort takes. Each comparison returns a negative value, 0 or a
// positive value as `left` sorts before, with or after `right`.
//
// Any thread: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// How the texts of a list column compare.
enum class ColumnKind : std::uint8_t {
  kText,     // byte-wise
  kNumber,   // CompareNumericText
  kAddress,  // CompareIpText
};

// Dotted addresses: up to four dot-separated fields compared from the left as
// decimal numbers (read as CompareNumericText reads a text); a missing or
// empty field counts as 0. The first field that differs decides.
[[nodiscard]] int CompareIpText(std::string_view left, std::string_view right);

// Both texts as decimal numbers (leading blanks and a sign allowed, reading
// stops at the first non-digit, no digits read as 0).
[[nodiscard]] int CompareNumericText(std::string_view left, std::string_view right);

// The comparison of a column of `kind`.
[[nodiscard]] int CompareColumnTexts(ColumnKind kind, std::string_view left,
                                     std::string_view right);

// The order in which rows whose sort column holds `texts` (one a row, top
// first) go: element k is the index of the row that goes k-th. Ascending,
// or descending; rows whose texts compare equal keep their order either way.
[[nodiscard]] std::vector<std::size_t> SortedOrder(std::span<const std::string> texts,
                                                   ColumnKind kind, bool ascending);

// The kind of the device list's column `column`: kAddress for the address
// column, kNumber for the device id column, kText for every other column.
[[nodiscard]] ColumnKind DeviceColumnKind(int column);

// CompareColumnTexts of the device list's column `column`.
[[nodiscard]] int CompareDeviceColumn(int column, std::string_view left, std::string_view right);

}  // namespace framework
