// Lexical pieces of resource scripts shared by the string-table and dialog
// parsers.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {

std::string_view Trim(std::string_view s);

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// Reads the quoted text that starts at text[pos] (a '"'), with the escapes
// \" \\ \n \t; on success `pos` is just past the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& value, std::string& why);

// Reads `rest`, which must be exactly one quoted text.
bool ParseQuoted(std::string_view rest, std::string& text, std::string& why);

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and quoted texts (a quoted text must be followed
// by a blank or the end of the line).
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& why);

}  // namespace platform::resources
