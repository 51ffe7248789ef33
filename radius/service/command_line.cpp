/*
 * Joins the program's arguments into one command-line text and finds the registration switch it
 * names. FindSwitch walks the text with FindOneOf from one '-' or '/' to the next. At each one it
 * compares the whole rest of the line with the names in kSwitches, ignoring ASCII case through
 * EqualIgnoringCase and FoldCase.
 */
#include "radius/service/command_line.h"

#include <array>

namespace halvex {
namespace {

constexpr std::string_view kSwitchStarters = "-/";

struct SwitchName {
  std::string_view name;
  CommandSwitch command;
};

constexpr std::array<SwitchName, 3> kSwitches = {{
    {"UnregServer", CommandSwitch::kUnregServer},
    {"RegServer", CommandSwitch::kRegServer},
    {"Service", CommandSwitch::kService},
}};

// Only ASCII lowercase letters are folded, so bytes of UTF-8 sequences compare exactly.
char FoldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i]))
      return false;
  }
  return true;
}

}  // namespace

std::string JoinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      line += ' ';
    line += argv[i];
  }
  return line;
}

std::optional<std::size_t> FindOneOf(std::string_view text, std::string_view set,
                                     std::size_t from) {
  const std::size_t found = text.find_first_of(set, from);
  if (found == std::string_view::npos)
    return std::nullopt;
  // One past the match, so FindSwitch reads the name without its starter: "-Service" gives 1.
  return found + 1;
}

CommandSwitch FindSwitch(std::string_view command_line) {
  std::optional<std::size_t> token = FindOneOf(command_line, kSwitchStarters);
  while (token) {
    const std::string_view rest = command_line.substr(*token);
    for (const SwitchName& s : kSwitches) {
      if (EqualIgnoringCase(rest, s.name))
        return s.command;
    }
    // Resuming one past the last starter keeps the search moving: in "a-b /Service" the rest "b
    // /Service" fails, then '/' at 4 gives "Service", which matches.
    token = FindOneOf(command_line, kSwitchStarters, *token);
  }
  return CommandSwitch::kNone;
}

}  // namespace halvex
