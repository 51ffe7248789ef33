/*
 * Builds text edits as closures that copy the text and change only the copy. ReplaceFirst and
 * CutLast record a gtest failure when their edit cannot apply, yet they still return a text.
 */
#include "testing/support/text_damage.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support::damage {

TextDamage ReplaceFirst(std::string from, std::string to) {
  return [from = std::move(from), to = std::move(to)](const std::string& text) {
    std::string damaged = text;
    const std::size_t at = damaged.find(from);
    EXPECT_NE(at, std::string::npos) << "\"" << from << "\" is not in the good file";
    // When `from` is missing, the text comes back unchanged after the recorded failure.
    if (at != std::string::npos)
      damaged.replace(at, from.size(), to);
    return damaged;
  };
}

TextDamage DropLine(std::string line) {
  // Because the newline is part of the match, a last line without "\n" is not found.
  return ReplaceFirst(std::move(line) + "\n", "");
}

TextDamage Append(std::string tail) {
  return [tail = std::move(tail)](const std::string& text) { return text + tail; };
}

TextDamage CutLast(std::size_t count) {
  return [count](const std::string& text) {
    EXPECT_LE(count, text.size());
    // min keeps the cut inside the text: cutting 5 bytes from a 3-byte text yields "".
    return text.substr(0, text.size() - std::min(count, text.size()));
  };
}

TextDamage WithCrlf() {
  return [](const std::string& text) {
    std::string damaged;
    for (const char c : text) {
      if (c == '\n')
        damaged += '\r';
      damaged += c;
    }
    return damaged;
  };
}

TextDamage Undamaged() {
  return [](const std::string& text) { return text; };
}

}  // namespace testing_support::damage
