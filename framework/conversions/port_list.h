// Port lists as the user types and reads them ("1,2,4-6,8") and port bitmaps
// as switches hold them.
//
// Bitmap as hex text: digit k (from 0) covers ports 4k+1 to 4k+4, weight 8
// for the first of them down to 1 for the last; two digits make one byte of
// the OCTET STRING, first digit high.
//
// Wide models keep 16 digits (ports 1-64) where the others keep 8 (ports
// 1-32); which models are wide is each page's own table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// Digits of the bitmaps the conversions write.
inline constexpr std::size_t kNarrowBitmapDigits = 8;  // ports 1-32
inline constexpr std::size_t kWideBitmapDigits = 16;   // ports 1-64
inline constexpr std::size_t kBitmap32Digits = 32;     // ports 1-128, then zeros
inline constexpr std::size_t kBitmap32Padding = 160;   // "0" digits after them
inline constexpr std::size_t kPortsPerDigit = 4;

// The highest port any bitmap carries (96 bytes). Range ends beyond it are
// kept as typed, but no port above it is written out between them: no
// bitmap could hold it, and a typed "1-99999999" must not expand to a
// gigabyte of text.
inline constexpr int kHighestBitmapPort = 768;

// Writes every port of every range out: each entry of the result is one
// decimal number, entries separated by ",". A range "a-b" gives every port
// from a to b, ascending or descending as written; "a-a" gives a. A "-"
// with no number after it is dropped ("7-" gives 7); one with no number
// before it ranges from 0 ("-5" gives 1,2,3,4,5). Entries without a
// range are copied as they stand, empty ones included. Never truncates.
[[nodiscard]] std::string ExpandPortRanges(std::string_view portList);
// The same expansion; the name a page uses for its 96-byte bitmaps.
[[nodiscard]] std::string ExpandPortRanges381(std::string_view portList);

// Bitmap of an expanded port list: 16 lower-case digits when `wide`, else 8.
// Each entry is read as atoi reads it; 0, negative numbers and ports beyond
// the bitmap are ignored.
[[nodiscard]] std::string PortListToHex(std::string_view expandedList, bool wide);
// 32 lower-case digits (ports 1-128) followed by 160 "0" digits.
[[nodiscard]] std::string PortListToHex32(std::string_view expandedList);

// The highest port a bitmap of `bytes` bytes holds: 8 a byte, and no more
// than kHighestBitmapPort.
[[nodiscard]] int HighestPortOfBitmap(std::size_t bytes);
// The bitmap of `portList` (port-list text, ranges written out as
// ExpandPortRanges does) in `bytes` bytes, port 1 the first byte's high
// bit; ports beyond HighestPortOfBitmap(bytes) are not in it.
[[nodiscard]] std::vector<std::uint8_t> PortListToBitmap(std::string_view portList,
                                                         std::size_t bytes);

// Port-list text of a bitmap: every digit when `wide`, else the first 8
// characters. A character that is no hex digit is skipped and covers no
// ports. Runs of two or more ports are written "first-last"; no port gives
// an empty text.
[[nodiscard]] std::string PortMapToList(std::string_view bitmapHex, bool wide);
// Port-list text of every digit of a bitmap.
[[nodiscard]] std::string PortMapToList32(std::string_view bitmapHex);

// What the binding lists and files show for a bitmap without ports.
inline constexpr std::string_view kNoPortText = "0";

struct PortRangeList {
  std::string text;   // port-list text, kNoPortText for no port
  int portCount = 0;  // the number of ports (set bits)

  friend bool operator==(const PortRangeList&, const PortRangeList&) = default;
};

// The ports of a bitmap read from a switch, as PortMapToList32 writes them,
// and their number. Every digit counts, however many there are (a bitmap of
// more than 64 ports gives its higher ports too); a character that is no hex
// digit is skipped and covers no ports. No port gives kNoPortText.
// Thread-safe: reader threads of several pages call it at once.
[[nodiscard]] PortRangeList PortBitmapToRangeList(std::string_view bitmapHex);

// The ports of a bitmap one by one, ascending, joined by "," ("1,2,3,5"),
// and their number; the digits are read as PortBitmapToRangeList reads them.
// No port gives an empty text. Thread-safe.
[[nodiscard]] PortRangeList PortBitmapToList(std::string_view bitmapHex);

}  // namespace framework
