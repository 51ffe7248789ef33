/*
 * Fills "%s" and "%d" marks in a text with values in order. Each value replaces the earliest mark
 * of either kind found after the end of the previous replacement.
 */
#include "platform/base/marked_text.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kMarks[] = {"%s", "%d"};
constexpr std::size_t kMarkLength = 2;

// Where the first mark at or after `from` stands; npos when none does.
std::size_t NextMark(const std::string& text, std::size_t from) {
  std::size_t first = std::string::npos;
  for (const std::string_view mark : kMarks) {
    const std::size_t at = text.find(mark, from);
    // npos is the largest size_t, so a missing mark never wins over one that was found.
    if (at < first)
      first = at;
  }
  return first;
}

}  // namespace

std::string FillMarks(std::string text, std::span<const std::string_view> values) {
  std::size_t at = 0;
  for (const std::string_view value : values) {
    at = NextMark(text, at);
    if (at == std::string::npos)
      break;
    text.replace(at, kMarkLength, value);
    // The search resumes after the inserted value, so marks inside a value are left alone. For
    // example, "%s=%d" filled with {"a%s", "1"} gives "a%s=1".
    at += value.size();
  }
  return text;
}

std::string FillMarks(std::string text, std::initializer_list<std::string_view> values) {
  return FillMarks(std::move(text),
                   std::span<const std::string_view>(values.begin(), values.size()));
}

std::string FillMarks(std::string text, std::span<const std::string> values) {
  const std::vector<std::string_view> views(values.begin(), values.end());
  return FillMarks(std::move(text), std::span<const std::string_view>(views));
}

}  // namespace platform
