/*
 * Reads decimal integers from text, either as an atoi-style leading number or strictly as all
 * digits. Both build the value in a long long through Accumulate, whose cap keeps it from
 * overflowing before it is clamped to int.
 */
#include "platform/base/decimal_text.h"

#include <climits>

namespace platform {
namespace {

constexpr int kBase = 10;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Adds one digit; stays at the maximum once there.
long long Accumulate(long long value, char digit) {
  // The cap is INT_MAX + 1 so that "-2147483648" still reaches INT_MIN after negation; any longer
  // run of digits stays pinned at this value.
  constexpr long long kCeiling = static_cast<long long>(INT_MAX) + 1;  // one past, for -INT_MIN
  value = value * kBase + (digit - '0');
  return value > kCeiling ? kCeiling : value;
}

}  // namespace

int DecimalPrefixValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  long long magnitude = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    magnitude = Accumulate(magnitude, text[at]);
  const long long value = negative ? -magnitude : magnitude;
  // A positive text at the cap, such as "99999999999", reaches 2147483648 and is clamped to
  // INT_MAX here.
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}

std::optional<int> DigitsValue(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (!IsDigit(c))
      return std::nullopt;
    value = Accumulate(value, c);
  }
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace platform
