/*
 * Turns a UnitDefinition into the text of a systemd service unit. FormatUnitFile first checks the
 * whole definition with DefinitionIsWritable and returns nothing if any field could break the
 * file's line structure; otherwise it writes [Unit], [Service] and, for automatic start,
 * [Install]. Values pass through Escaped, which doubles % and, in command lines, $. Words in
 * Environment= and ExecStart= are then wrapped by Quoted, which also puts a backslash before each
 * quote and backslash.
 */
#include "platform/service/unit_file.h"

#include <algorithm>

namespace platform::service {
namespace {

constexpr std::size_t kMaxUnitNameLength = 200;
constexpr std::string_view kUnitSuffix = ".service";

// Any byte below 0x20, and DEL, counts as a control character, so line breaks and tabs are
// refused. Bytes from 0x80 up, as in UTF-8 text, pass.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

// Accepts only letters, digits and underscore, and the first character may not be a digit. An
// empty name fails, and so does one with '='.
bool IsIdentifier(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// systemd expands "%x" specifiers in every setting we write, and "$VAR" in
// command lines; both are doubled so that the bytes stay as they are.
enum class Expansion { kSpecifiers, kSpecifiersAndVariables };

// For example, "100%" becomes "100%%", and "$HOME" becomes "$$HOME" only when variables are
// expanded too.
std::string Escaped(std::string_view text, Expansion expansion) {
  std::string out;
  for (char c : text) {
    if (c == '%')
      out += "%%";
    else if (c == '$' && expansion == Expansion::kSpecifiersAndVariables)
      out += "$$";
    else
      out += c;
  }
  return out;
}

// One double-quoted word; inside the quotes systemd reads C escapes.
std::string Quoted(std::string_view text, Expansion expansion) {
  std::string out = "\"";
  // Doubling runs first and adds no quotes or backslashes, so the second pass escapes only the
  // ones in the input. For example, a"b\c becomes "a\"b\\c".
  for (char c : Escaped(text, expansion)) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

bool DefinitionIsWritable(const UnitDefinition& definition) {
  if (!IsValidUnitName(definition.name) || !definition.program_path.starts_with('/'))
    return false;
  // The views point into definition and are used only within this call. The description, program
  // path, arguments and environment values are all checked for control characters at the end.
  std::vector<std::string_view> texts = {definition.description, definition.program_path};
  texts.insert(texts.end(), definition.arguments.begin(), definition.arguments.end());
  for (const auto& unit : definition.after) {
    // A unit to order after is written unquoted, so it may not be empty and may not hold a space
    // or a control character.
    if (unit.empty() || HasControlCharacter(unit) || unit.find(' ') != std::string::npos)
      return false;
  }
  for (const auto& [name, value] : definition.environment) {
    if (!IsIdentifier(name))
      return false;
    // The names were already checked as identifiers; only the values join the control-character
    // check.
    texts.push_back(value);
  }
  return std::none_of(texts.begin(), texts.end(), HasControlCharacter);
}

}  // namespace

std::string UnitFileName(const std::string& name) {
  // The name is not checked here; for example "a" gives "a.service".
  return name + std::string(kUnitSuffix);
}

bool IsValidUnitName(const std::string& name) {
  // A name may have at most 200 characters, all from a fixed set. '/' and the space are outside
  // that set, so a name such as ../evil fails.
  if (name.empty() || name.size() > kMaxUnitNameLength)
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '-' || c == '_' || c == '.' || c == '\\';
  });
}

std::optional<std::string> FormatUnitFile(const UnitDefinition& definition) {
  if (!DefinitionIsWritable(definition))
    return std::nullopt;

  // DefinitionIsWritable has already passed, so no value below contains a line break.
  std::string text = "[Unit]\n";
  text += "Description=" + Escaped(definition.description, Expansion::kSpecifiers) + "\n";
  // Each unit becomes both Wants= and After=, which pulls the unit in and orders this service
  // behind it.
  for (const auto& unit : definition.after) {
    text += "Wants=" + Escaped(unit, Expansion::kSpecifiers) + "\n";
    text += "After=" + Escaped(unit, Expansion::kSpecifiers) + "\n";
  }

  // Type=notify: the program tells systemd when it is ready, so the service
  // counts as running only once it really serves.
  text += "\n[Service]\nType=notify\n";
  for (const auto& [name, value] : definition.environment) {
    // The name and value form one quoted word. Only specifiers are doubled, so a $ in the value is
    // written as a single $.
    text += "Environment=" + Quoted(name + "=" + value, Expansion::kSpecifiers) + "\n";
  }
  // The program and each argument are separate quoted words, with both % and $ doubled.
  text += "ExecStart=" + Quoted(definition.program_path, Expansion::kSpecifiersAndVariables);
  for (const auto& argument : definition.arguments)
    text += " " + Quoted(argument, Expansion::kSpecifiersAndVariables);
  text += "\nKillSignal=SIGTERM\n";

  // A manual unit gets no [Install] section, so it has no target to be enabled under.
  if (definition.start_type == StartType::kAutomatic)
    text += "\n[Install]\nWantedBy=multi-user.target\n";
  return text;
}

}  // namespace platform::service
