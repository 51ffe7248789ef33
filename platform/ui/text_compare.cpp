/*
 * Three-way, equality and prefix comparisons of byte strings with ASCII-style case folding;
 * equality and prefix checks are built on the three-way comparison.
 */
#include "platform/ui/text_compare.h"

#include <algorithm>
#include <cctype>

namespace platform::ui {
namespace {

// Casts to unsigned char first, since std::tolower is undefined for negative char values other
// than EOF.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = Lower(a[i]);
    const char y = Lower(b[i]);
    if (x != y)
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  // With equal folded prefixes, the shorter string sorts first: "ab" before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size check keeps substr inside text.
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace platform::ui
