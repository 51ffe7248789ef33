// Damage done to a good file's text by the damage tables of the file
// readers' tests: one edit each, so that a case names exactly what broke.
// A damage that does not find its place in the text fails the test (the
// good file changed, and the case no longer damages what it says).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace testing_support::damage {

// One edit of a file's text.
using TextDamage = std::function<std::string(const std::string&)>;

// The text with its first `from` replaced by `to`.
[[nodiscard]] TextDamage ReplaceFirst(std::string from, std::string to);
// The text with its first `line` (a whole line, its "\n" included) removed.
[[nodiscard]] TextDamage DropLine(std::string line);
// The text with `tail` appended.
[[nodiscard]] TextDamage Append(std::string tail);
// The text with its last `count` bytes cut off.
[[nodiscard]] TextDamage CutLast(std::size_t count);
// Every "\n" of the text preceded by "\r".
[[nodiscard]] TextDamage WithCrlf();
// The text as it is (the good file, the first row of a table).
[[nodiscard]] TextDamage Undamaged();

}  // namespace testing_support::damage
