// The program's command line: one text, as the service manager and a shell
// hand it over, searched for the registration switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvex {

enum class CommandSwitch {
  kNone,         // no switch: run the server
  kUnregServer,  // remove the registration and the service
  kRegServer,    // register as a plain program (no service)
  kService,      // register and install as a service
};

// The arguments after the program name joined by single spaces.
[[nodiscard]] std::string JoinCommandLine(int argc, const char* const* argv);

// The position just after the first character of text at or after from that
// is one of set; nothing when there is none. Multi-byte UTF-8 sequences
// never hold ASCII bytes, so a byte-wise search is also a character-wise one.
[[nodiscard]] std::optional<std::size_t> FindOneOf(std::string_view text, std::string_view set,
                                                   std::size_t from = 0);

// The switch the command line names: the text after a '-' or '/' compared,
// ignoring case, with each switch name up to the end of the command line;
// when none matches, the next '-' or '/' is tried. A switch followed by more
// text is therefore not recognised.
[[nodiscard]] CommandSwitch FindSwitch(std::string_view command_line);

}  // namespace halvex
