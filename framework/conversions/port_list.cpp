/*
 * Converts port-list text to port bitmaps and back. ExpandPortRanges splits the text at "," and
 * has AppendExpandedEntry write every range out; BitmapHex then marks each port and packs four
 * ports into each hex digit. PortListToBitmap passes that hex to HexToBytes. Reading back,
 * PortsOfBitmap lists the set bits in ascending order, and RangeText or PortBitmapToList formats
 * them. Every function works only on its arguments and locals.
 */
#include "framework/conversions/port_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/conversions/hex_bytes.h"
#include "platform/base/decimal_text.h"
#include "platform/base/hex.h"

namespace framework {
namespace {

constexpr char kEntrySeparator = ',';
constexpr char kRangeMark = '-';
constexpr int kFirstPortWeight = 8;  // the digit's weight of its first port

// Splits at `separator`, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // Empty pieces are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty piece.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // When no separator is left, substr with npos takes the rest of the text.
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos)
      return pieces;
    start = end + 1;
  }
}

// Appends the ports strictly between `from` and `to`, in the direction from
// `from` to `to`, that a bitmap can hold.
void AppendPortsBetween(int from, int to, std::string& out) {
  // Both ends are excluded because callers write the endpoints themselves, and the rest is clamped
  // to 1..kHighestBitmapPort. For example, 3 to 7 appends ",4,5,6", 7 to 3 appends ",6,5,4", and 5
  // to 6 appends nothing. Each port comes with a leading ",".
  const int low = std::max(std::min(from, to) + 1, 1);
  const int high = std::min(std::max(from, to) - 1, kHighestBitmapPort);
  if (low > high)
    return;
  if (from < to) {
    for (int port = low; port <= high; ++port)
      out.append(1, kEntrySeparator).append(std::to_string(port));
  } else {
    for (int port = high; port >= low; --port)
      out.append(1, kEntrySeparator).append(std::to_string(port));
  }
}

// One entry: a number, or numbers joined by "-" (each "-" a range from the
// number before it to the number after it). An entry that starts with "-"
// ranges from 0: "-5" gives ports 1 to 5.
void AppendExpandedEntry(std::string_view entry, std::string& out) {
  bool first = true;
  int previous = 0;
  // The leading "-" has to be noted here because Split turns it into an empty first piece, which
  // the loop skips.
  const bool fromZero = !entry.empty() && entry.front() == kRangeMark;
  for (const std::string_view number : Split(entry, kRangeMark)) {
    if (number.empty())
      continue;  // a "-" without a number on this side
    const int value = platform::DecimalPrefixValue(number);
    if (first) {
      if (fromZero) {
        // The ports go into a separate string because each carries a leading ",". For "-3", the
        // call gives ",1,2"; its first comma is dropped and one is added after, so the output is
        // "1,2," followed by "3".
        std::string between;
        AppendPortsBetween(0, value, between);
        if (!between.empty())
          out.append(std::string_view(between).substr(1)).append(1, kEntrySeparator);
      }
      // The number is appended as typed, not as its value, so "05" stays "05".
      out.append(number);
      first = false;
    } else if (value != previous) {
      AppendPortsBetween(previous, value, out);
      out.append(1, kEntrySeparator).append(number);
    }
    previous = value;
  }
}

// The vector has one slot per port from index 1, and slot 0 is unused. With 8 digits, "1,4,6"
// marks port 1 (weight 8) and port 4 (weight 1) in digit 0, giving 9, and port 6 (weight 4) in
// digit 1, giving "94000000".
std::string BitmapHex(std::string_view expandedList, std::size_t digits) {
  const int ports = static_cast<int>(digits * kPortsPerDigit);
  std::vector<bool> marked(static_cast<std::size_t>(ports) + 1, false);
  for (const std::string_view entry : Split(expandedList, kEntrySeparator)) {
    const int port = platform::DecimalPrefixValue(entry);
    if (port >= 1 && port <= ports)
      marked[static_cast<std::size_t>(port)] = true;
  }
  std::string hex(digits, '0');
  for (std::size_t k = 0; k < digits; ++k) {
    int value = 0;
    for (std::size_t bit = 0; bit < kPortsPerDigit; ++bit) {
      if (marked[k * kPortsPerDigit + bit + 1])
        value |= kFirstPortWeight >> bit;
    }
    hex[k] = platform::HexDigit(static_cast<unsigned>(value), platform::HexCase::kLower);
  }
  return hex;
}

// The ports a bitmap marks, ascending.
std::vector<int> PortsOfBitmap(std::string_view hex) {
  // The base moves on only for hex digits, so a skipped character neither covers ports nor shifts
  // the later ones.
  std::vector<int> ports;
  int base = 0;
  for (const char c : hex) {
    const int value = platform::HexDigitValue(c);
    if (value < 0)
      continue;
    for (int bit = 0; bit < static_cast<int>(kPortsPerDigit); ++bit) {
      if (value & (kFirstPortWeight >> bit))
        ports.push_back(base + bit + 1);
    }
    base += static_cast<int>(kPortsPerDigit);
  }
  return ports;
}

// Ascending ports as port-list text: runs of two or more as "first-last".
std::string RangeText(const std::vector<int>& ports) {
  std::string text;
  // Ports 1,2,3,5,7,8 give "1-3,5,7-8".
  for (std::size_t i = 0; i < ports.size();) {
    std::size_t last = i;
    while (last + 1 < ports.size() && ports[last + 1] == ports[last] + 1)
      ++last;
    if (!text.empty())
      text += kEntrySeparator;
    text += std::to_string(ports[i]);
    if (last > i)
      text.append(1, kRangeMark).append(std::to_string(ports[last]));
    i = last + 1;
  }
  return text;
}

std::string PortsOfDigits(std::string_view hex) {
  return RangeText(PortsOfBitmap(hex));
}

}  // namespace

std::string ExpandPortRanges(std::string_view portList) {
  std::string out;
  bool first = true;
  // Empty entries are kept with their separators, so "1,,2" stays "1,,2".
  for (const std::string_view entry : Split(portList, kEntrySeparator)) {
    if (!first)
      out += kEntrySeparator;
    first = false;
    AppendExpandedEntry(entry, out);
  }
  return out;
}

std::string ExpandPortRanges381(std::string_view portList) {
  return ExpandPortRanges(portList);
}

std::string PortListToHex(std::string_view expandedList, bool wide) {
  // Ports above 32 (narrow) or 64 (wide) are left out of the bitmap.
  return BitmapHex(expandedList, wide ? kWideBitmapDigits : kNarrowBitmapDigits);
}

std::string PortListToHex32(std::string_view expandedList) {
  // 32 + 160 digits make 192 digits, the 96 bytes of the widest bitmap.
  return BitmapHex(expandedList, kBitmap32Digits) + std::string(kBitmap32Padding, '0');
}

// 4 bytes give 32; 96 bytes give 768; 200 bytes are capped at 96 × 8 = 768.
int HighestPortOfBitmap(std::size_t bytes) {
  constexpr std::size_t kPortsPerByte = 2 * kPortsPerDigit;
  const std::size_t highest = kHighestBitmapPort / kPortsPerByte;
  return static_cast<int>(std::min(bytes, highest) * kPortsPerByte);
}

std::vector<std::uint8_t> PortListToBitmap(std::string_view portList, std::size_t bytes) {
  std::vector<std::uint8_t> bitmap(bytes);
  // Ports beyond what the bytes hold leave them as zeros.
  const std::size_t digits = static_cast<std::size_t>(HighestPortOfBitmap(bytes)) / kPortsPerDigit;
  HexToBytes(BitmapHex(ExpandPortRanges(portList), digits), bitmap);
  return bitmap;
}

std::string PortMapToList(std::string_view bitmapHex, bool wide) {
  // The substr is harmless on shorter text: it takes what there is.
  return PortsOfDigits(wide ? bitmapHex : bitmapHex.substr(0, kNarrowBitmapDigits));
}

std::string PortMapToList32(std::string_view bitmapHex) {
  return PortsOfDigits(bitmapHex);
}

PortRangeList PortBitmapToRangeList(std::string_view bitmapHex) {
  const std::vector<int> ports = PortsOfBitmap(bitmapHex);
  // No port gives text "0" here, where PortBitmapToList gives an empty text.
  if (ports.empty())
    return {.text = std::string(kNoPortText), .portCount = 0};
  return {.text = RangeText(ports), .portCount = static_cast<int>(ports.size())};
}

PortRangeList PortBitmapToList(std::string_view bitmapHex) {
  const std::vector<int> ports = PortsOfBitmap(bitmapHex);
  std::string text;
  // Every port is written on its own, with no ranges.
  for (const int port : ports) {
    if (!text.empty())
      text += kEntrySeparator;
    text += std::to_string(port);
  }
  return {.text = std::move(text), .portCount = static_cast<int>(ports.size())};
}

}  // namespace framework
