#include "framework/conversions/port_list_check.h"

#include <optional>

#include "platform/base/decimal_text.h"

namespace framework {
namespace {

constexpr char kEntrySeparator = ',';
constexpr char kRangeMark = '-';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether a number the user wrote as `digits` stays within the port count. A
// number written with one digit is not compared with it: ports 1 to 9 are
// taken on any switch, also on one whose port count was never read (0).
bool WithinPortCount(std::string_view digits, int value, int portCount) {
  return digits.size() == 1 || value <= portCount;
}

// A port number (from 1, within the port count as above), or nothing.
std::optional<int> PortNumber(std::string_view text, int portCount) {
  const std::optional<int> value = platform::DigitsValue(text);
  if (!value || *value < 1 || !WithinPortCount(text, *value, portCount))
    return std::nullopt;
  return value;
}

bool IsValidEntry(std::string_view entry, int portCount) {
  const std::size_t mark = entry.find(kRangeMark);
  if (mark == std::string_view::npos)
    return PortNumber(entry, portCount).has_value();
  const std::optional<int> first = PortNumber(entry.substr(0, mark), portCount);
  const std::optional<int> last = PortNumber(entry.substr(mark + 1), portCount);
  return first && last && *first <= *last;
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
    if (!WithinPortCount(number, *platform::DigitsValue(number), portCount))
      return false;
    at = end;
  }
  return true;
}

bool IsValidPortList(std::string_view text, int portCount) {
  if (text.empty())
    return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(kEntrySeparator, start);
    const std::string_view entry =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!IsValidEntry(entry, portCount))
      return false;
    if (end == std::string_view::npos)
      return true;
    start = end + 1;
  }
}

}  // namespace framework
