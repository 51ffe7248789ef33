/*
 * Compares list column texts as dotted addresses, decimal numbers or bytes, and turns one column's
 * texts into a stable row order. DecimalValue skips blanks and a sign, then gets its value from
 * LeadingDigits. NextField cuts one address field off and reads it the same way, and CompareIpText
 * steps both addresses through four fields. CompareColumnTexts picks the comparison by kind, and
 * SortedOrder sorts row indices with it.
 */
#include "framework/device_page/device_sort.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>

#include "framework/device_page/device_columns.h"

namespace framework {
namespace {

// Fields beyond the fourth are not looked at.
constexpr int kAddressFields = 4;

template <class T>
int Order(T left, T right) {
  // Needs only operator<, and maps any three-way result, such as string_view::compare's, onto -1,
  // 0 or 1.
  return left < right ? -1 : (right < left ? 1 : 0);
}

// The value of a run of leading digits, saturating instead of wrapping.
std::uint64_t LeadingDigits(std::string_view& text) {
  // Below this ceiling value * 10 + 9 still fits in 64 bits; once value reaches it, further digits
  // are consumed but ignored, so the value never wraps.
  constexpr std::uint64_t kCeiling = UINT64_MAX / 10 - 9;
  std::uint64_t value = 0;
  // The cast keeps bytes above 127 from reaching isdigit as negative values.
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
    if (value < kCeiling)
      value = value * 10 + static_cast<std::uint64_t>(text.front() - '0');
    text.remove_prefix(1);
  }
  return value;
}

// The decimal reading of a whole text: blanks, an optional sign, digits.
std::int64_t DecimalValue(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(INT64_MAX);
  const std::uint64_t magnitude = LeadingDigits(text);
  // Clamping to INT64_MAX keeps the negation in range, so "-9223372036854775808" reads as
  // -INT64_MAX.
  const auto bounded = static_cast<std::int64_t>(magnitude < kLimit ? magnitude : kLimit);
  return negative ? -bounded : bounded;
}

// The next address field's value; the text moves past it and its dot.
std::int64_t NextField(std::string_view& text) {
  const auto dot = text.find('.');
  const std::string_view field = text.substr(0, dot);
  text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  return DecimalValue(field);
}

}  // namespace

int CompareIpText(std::string_view left, std::string_view right) {
  for (int field = 0; field < kAddressFields; ++field) {
    if (const int order = Order(NextField(left), NextField(right)); order != 0)
      return order;
  }
  return 0;
}

int CompareNumericText(std::string_view left, std::string_view right) {
  return Order(DecimalValue(left), DecimalValue(right));
}

int CompareColumnTexts(ColumnKind kind, std::string_view left, std::string_view right) {
  switch (kind) {
    case ColumnKind::kAddress:
      return CompareIpText(left, right);
    case ColumnKind::kNumber:
      return CompareNumericText(left, right);
    case ColumnKind::kText:
      break;
  }
  return Order(left.compare(right), 0);
}

std::vector<std::size_t> SortedOrder(std::span<const std::string> texts, ColumnKind kind,
                                     bool ascending) {
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Descending tests result > 0 rather than negating the ascending test, so equal texts stay a tie
  // and stable_sort keeps their input order either way.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int result = CompareColumnTexts(kind, texts[a], texts[b]);
    return ascending ? result < 0 : result > 0;
  });
  return order;
}

ColumnKind DeviceColumnKind(int column) {
  switch (column) {
    case kColumnIp:
      return ColumnKind::kAddress;
    case kColumnId:
      return ColumnKind::kNumber;
    default:
      return ColumnKind::kText;
  }
}

int CompareDeviceColumn(int column, std::string_view left, std::string_view right) {
  return CompareColumnTexts(DeviceColumnKind(column), left, right);
}

}  // namespace framework
