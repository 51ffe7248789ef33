/*
 * Converts between the texts the binding pages show or accept and the values the switch holds: MAC
 * text to bytes and back, port lists to sets, port bitmaps to range lists, and the status and mode
 * values "1" and "2" to their names and back. Parsers return nullopt for any other shape; MacText
 * gives empty text for bytes of another length.
 */
#include "binding/value_texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/port_list.h"
#include "platform/base/hex.h"

namespace tessmar {
namespace {

constexpr std::size_t kMacDigits = 12;

// `text` split at `separator` into `count` groups of `digits` hexadecimal
// digits each, joined; nothing for any other shape.
std::optional<std::string> Grouped(std::string_view text, char separator, std::size_t count,
                                   std::size_t digits) {
  // Only the shape is checked here; MacBytes checks the digits. With ':' and 2 groups of 2,
  // "00:11" gives "0011", while "00:11:" or "00-11" gives nothing.
  std::string joined;
  for (std::size_t group = 0; group < count; ++group) {
    if (group > 0) {
      if (text.empty() || text.front() != separator)
        return std::nullopt;
      text.remove_prefix(1);
    }
    if (text.size() < digits)
      return std::nullopt;
    joined += text.substr(0, digits);
    text.remove_prefix(digits);
  }
  if (!text.empty())
    return std::nullopt;
  return joined;
}

// A port number of a list: decimal digits, 1 to the highest port a bitmap holds.
std::optional<int> PortNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars takes no sign or space, and the end check rejects trailing text, so "3a" and " 3"
  // fail.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1 ||
      number > framework::kHighestBitmapPort)
    return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::string> MacBytes(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  std::optional<std::string> digits;
  // A 12-character text is only ever taken as bare digits; the grouped forms need 17 or 14
  // characters.
  if (text.size() == kMacDigits)
    digits = std::string(text);
  for (const char separator : {':', '-'}) {
    if (!digits)
      digits = Grouped(text, separator, 6, 2);
  }
  if (!digits)
    digits = Grouped(text, '.', 3, 4);
  if (!digits || !platform::IsHexDigits(*digits))
    return std::nullopt;
  return platform::HexDecode(*digits);
}

std::optional<std::set<int>> PortSet(std::string_view text) {
  std::set<int> ports;
  // The no-port text gives an empty set, while empty text is no list at all.
  if (text == framework::kNoPortText)
    return ports;
  if (text.empty())
    return std::nullopt;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    const std::size_t dash = entry.find('-');
    const std::optional<int> first = PortNumber(entry.substr(0, dash));
    const std::optional<int> last =
        dash == std::string_view::npos ? first : PortNumber(entry.substr(dash + 1));
    if (!first || !last)
      return std::nullopt;
    // A reversed range counts alike: "5-3" gives {3,4,5}. "1,3-5" gives {1,3,4,5}; an empty entry,
    // as in "1,,2" or a trailing comma, fails.
    for (int port = std::min(*first, *last); port <= std::max(*first, *last); ++port)
      ports.insert(port);
    if (comma == std::string_view::npos)
      return ports;
    text.remove_prefix(comma + 1);
  }
}

std::string MacText(std::string_view bytes) {
  return bytes.size() == framework::kMacBytes ? framework::BytesToHex(bytes) : std::string();
}

std::string BitmapPortList(std::string_view bytes, int widthBytes) {
  return framework::PortBitmapToRangeList(
             framework::BytesToHex(bytes, static_cast<std::size_t>(widthBytes)))
      .text;
}

namespace {

constexpr std::string_view kFirstValue = "1";
constexpr std::string_view kSecondValue = "2";

}  // namespace

// Any value but "1" reads as the second name, and any text but the first name maps to "2";
// IsStatusText and IsModeText tell callers whether a text is one of the names.
std::string_view StatusText(std::string_view value) {
  return value == kFirstValue ? kStatusInactive : kStatusActive;
}

std::string_view ModeText(std::string_view value) {
  return value == kFirstValue ? kModeArp : kModeAcl;
}

std::string_view StatusValue(std::string_view text) {
  return text == kStatusInactive ? kFirstValue : kSecondValue;
}

std::string_view ModeValue(std::string_view text) {
  return text == kModeArp ? kFirstValue : kSecondValue;
}

bool IsStatusText(std::string_view text) {
  return text == kStatusInactive || text == kStatusActive;
}

bool IsModeText(std::string_view text) {
  return text == kModeArp || text == kModeAcl;
}

}  // namespace tessmar
