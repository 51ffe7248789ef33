// An INI file's text as lines, with the lookups and edits the profile
// functions make (the rules are in ini.h). Edits keep every line they do not
// touch as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

class IniDocument {
 public:
  // Any text parses: a line that is neither a section nor a key is kept as
  // it is.
  [[nodiscard]] static IniDocument Parse(std::string_view text);

  // The document as file text, every line ended with the file's line end.
  [[nodiscard]] std::string Text() const;

  // Distinct names in file order, spelled as first seen.
  [[nodiscard]] std::vector<std::string> SectionNames() const;
  // Keys of the section, or empty when the section is missing.
  [[nodiscard]] std::vector<std::string> KeyNames(std::string_view section) const;
  // The value trimmed and unquoted; nullopt when section or key is missing.
  [[nodiscard]] std::optional<std::string> Value(std::string_view section,
                                                 std::string_view key) const;

  // One key of the document as Value finds it.
  struct Entry {
    std::string section;
    std::string key;
    std::string value;  // trimmed and unquoted
  };
  // In one pass, in file order: every key of every section Value looks in
  // (the first section of each name; keys before any section are in none).
  // A key named twice in a section is listed twice; Value takes the first.
  [[nodiscard]] std::vector<Entry> Entries() const;

  // Each edit returns true when it changed the document.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Adds section `section` holding `key`=`value` at the end without looking
  // for one of that name: for a writer that knows the document holds none
  // (it keeps many sections linear to write). Always true.
  bool AppendSection(std::string_view section, std::string_view key, std::string_view value);
  // Adds `key`=`value` at the end, that is to the last section: for the
  // same writer, after AppendSection. Always true.
  bool AppendKey(std::string_view key, std::string_view value);
  bool RemoveKey(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);

 private:
  enum class Kind { kSection, kKey, kComment, kOther };
  struct Line {
    std::string text;
    Kind kind = Kind::kOther;
    std::string name;  // section or key name, trimmed
  };
  static Line Classify(std::string text);

  // Index of the section's header line, or npos.
  [[nodiscard]] std::size_t FindSection(std::string_view section) const;
  // One past the section's last line: the next header or the end.
  [[nodiscard]] std::size_t SectionEnd(std::size_t header) const;
  [[nodiscard]] std::size_t FindKey(std::size_t header, std::string_view key) const;

  std::vector<Line> lines_;
  std::string lineEnd_ = "\n";
};

// ASCII case-insensitive equality, as section and key lookups use.
[[nodiscard]] bool SameName(std::string_view a, std::string_view b);
// Trims spaces and tabs at both ends.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

}  // namespace platform::ini
