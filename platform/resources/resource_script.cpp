#include <cctype>
#include <charconv>

#include "platform/resources/resources.h"

namespace platform::resources {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return s;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// Reads a quoted text with escapes; `rest` must be exactly one quoted text.
bool ParseQuoted(std::string_view rest, std::string& text, std::string& why) {
  if (rest.size() < 2 || rest.front() != '"') {
    why = "expected a quoted text";
    return false;
  }
  text.clear();
  for (std::size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      if (!Trim(rest.substr(i + 1)).empty()) {
        why = "text after the closing quote";
        return false;
      }
      return true;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == rest.size())
      break;
    switch (rest[i]) {
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      default:
        why = "unknown escape";
        return false;
    }
  }
  why = "missing closing quote";
  return false;
}

}  // namespace

std::optional<ResourceScript> ParseResourceScript(std::string_view text, ParseError& error) {
  ResourceScript script;
  enum class Block { kNone, kStrings } block = Block::kNone;
  int lineNumber = 0;
  auto fail = [&](std::string message) {
    error = {lineNumber, std::move(message)};
    return std::nullopt;
  };
  while (!text.empty()) {
    ++lineNumber;
    const auto eol = text.find('\n');
    const std::string_view line = Trim(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.empty() || line.front() == '#')
      continue;

    if (block == Block::kNone) {
      constexpr std::string_view kStringTable = "STRINGTABLE";
      if (line.substr(0, kStringTable.size()) != kStringTable)
        return fail("expected STRINGTABLE");
      if (!ParseNumber(Trim(line.substr(kStringTable.size())), script.strings.language)) {
        return fail("expected a language id after STRINGTABLE");
      }
      block = Block::kStrings;
      continue;
    }
    if (line == "END") {
      block = Block::kNone;
      continue;
    }
    const auto space = line.find_first_of(" \t");
    UINT id = 0;
    if (space == std::string_view::npos || !ParseNumber(line.substr(0, space), id)) {
      return fail("expected a string id");
    }
    std::string value, why;
    if (!ParseQuoted(Trim(line.substr(space)), value, why))
      return fail(why);
    if (!script.strings.strings.emplace(id, std::move(value)).second) {
      return fail("string id " + std::to_string(id) + " defined twice");
    }
  }
  if (block != Block::kNone)
    return fail("missing END");
  return script;
}

}  // namespace platform::resources
