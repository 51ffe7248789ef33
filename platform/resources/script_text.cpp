/*
 * Lexical helpers for resource scripts: trimming blanks, reading a quoted text with its escapes,
 * and splitting a line into words and quoted tokens. Tokens are marked quoted so that callers can
 * tell the word EDIT from the text "EDIT". Errors are reported through `why` with a false return.
 */
#include "platform/resources/script_text.h"

#include <cctype>

namespace platform::resources {
namespace {

bool IsBlank(char c) {
  // isspace is given an unsigned char value, since a negative char is outside its allowed input.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// pos must point at the opening quote; on success it is moved past the closing quote. value is
// cleared first, so a token starts empty.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& value, std::string& why) {
  if (pos >= text.size() || text[pos] != '"') {
    why = "expected a quoted text";
    return false;
  }
  value.clear();
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      pos = i + 1;
      return true;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    // A backslash as the last character ends the loop and is reported as a missing closing quote.
    if (++i == text.size())
      break;
    switch (text[i]) {
      case '"':
        value += '"';
        break;
      case '\\':
        value += '\\';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      default:
        why = "unknown escape";
        return false;
    }
  }
  why = "missing closing quote";
  return false;
}

// The whole of `rest` must be one quoted text; trailing blanks are allowed, anything else is not.
bool ParseQuoted(std::string_view rest, std::string& text, std::string& why) {
  std::size_t pos = 0;
  if (!ReadQuoted(rest, pos, text, why))
    return false;
  if (!Trim(rest.substr(pos)).empty()) {
    why = "text after the closing quote";
    return false;
  }
  return true;
}

bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& why) {
  tokens.clear();
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (IsBlank(line[pos])) {
      ++pos;
      continue;
    }
    Token token;
    if (line[pos] == '"') {
      if (!ReadQuoted(line, pos, token.text, why))
        return false;
      // A quoted token must be followed by a blank or the end of the line, so "a"b is refused.
      if (pos < line.size() && !IsBlank(line[pos])) {
        why = "text after the closing quote";
        return false;
      }
      token.quoted = true;
    } else {
      const std::size_t start = pos;
      // An unquoted token runs to the next blank and keeps any quote inside it, so a"b is a single
      // word.
      while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
      token.text = std::string(line.substr(start, pos - start));
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

}  // namespace platform::resources
