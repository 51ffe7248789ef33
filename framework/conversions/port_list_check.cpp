#include "framework/conversions/port_list_check.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/base/decimal_text.h"

namespace framework {
namespace {

constexpr char kEntrySeparator = ',';
constexpr char kRangeMark = '-';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether single digits are compared with the port count.
enum class OneDigit { kNotCompared, kCompared };

// Whether a number written as `digits` stays within the port count. A number
// the user typed with one digit is not compared with it: ports 1 to 9 are
// taken on any switch, also on one whose port count was never read (0).
bool WithinPortCount(std::string_view digits, int value, int portCount, OneDigit oneDigit) {
  return (digits.size() == 1 && oneDigit == OneDigit::kNotCompared) || value <= portCount;
}

// A port number (from 1, within the port count as above), or nothing.
std::optional<int> PortNumber(std::string_view text, int portCount, OneDigit oneDigit) {
  const std::optional<int> value = platform::DigitsValue(text);
  if (!value || *value < 1 || !WithinPortCount(text, *value, portCount, oneDigit))
    return std::nullopt;
  return value;
}

bool IsValidEntry(std::string_view entry, int portCount, OneDigit oneDigit) {
  const std::size_t mark = entry.find(kRangeMark);
  if (mark == std::string_view::npos)
    return PortNumber(entry, portCount, oneDigit).has_value();
  const std::optional<int> first = PortNumber(entry.substr(0, mark), portCount, oneDigit);
  const std::optional<int> last = PortNumber(entry.substr(mark + 1), portCount, oneDigit);
  return first && last && *first <= *last;
}

bool IsPortList(std::string_view text, int portCount, OneDigit oneDigit) {
  if (text.empty())
    return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(kEntrySeparator, start);
    const std::string_view entry =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!IsValidEntry(entry, portCount, oneDigit))
      return false;
    if (end == std::string_view::npos)
      return true;
    start = end + 1;
  }
}

}  // namespace

bool IsTypablePortList(std::string_view text, int portCount) {
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == kEntrySeparator || c == kRangeMark) {
      ++at;
      continue;
    }
    if (!IsDigit(c))
      return false;
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
      ++end;
    const std::string_view number = text.substr(at, end - at);
    if (!WithinPortCount(number, *platform::DigitsValue(number), portCount, OneDigit::kNotCompared))
      return false;
    at = end;
  }
  return true;
}

bool IsValidPortList(std::string_view text, int portCount) {
  return IsPortList(text, portCount, OneDigit::kNotCompared);
}

bool IsPortListWithin(std::string_view text, int portCount) {
  return IsPortList(text, portCount, OneDigit::kCompared);
}

int HighestNumberIn(std::string_view text) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  constexpr int kBase = 10;
  int highest = 0;
  int number = 0;
  for (const char c : text) {
    if (!IsDigit(c)) {
      number = 0;
      continue;
    }
    const int digit = c - '0';
    number = number > (kLargest - digit) / kBase ? kLargest : number * kBase + digit;
    highest = std::max(highest, number);
  }
  return highest;
}

}  // namespace framework
