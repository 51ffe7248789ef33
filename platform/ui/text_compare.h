// Internal: case-insensitive text comparison as the controls' searches use it.
#pragma once

#include <string_view>

namespace platform::ui {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform::ui
