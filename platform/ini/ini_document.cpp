/*
 * Holds an INI file as a vector of classified lines, each keeping its exact text, so Text() gives
 * back every untouched line byte for byte. Parse splits the input, and Classify tags each line as
 * section header, key, comment or other, storing its trimmed name. Lookups walk the vector with
 * case-insensitive names: FindSection takes the first header of a name, SectionEnd bounds its
 * lines at the next header, and FindKey takes the first key inside that range. Edits insert,
 * replace or erase whole lines and run Classify on every line they write, so kind and name match
 * the text. The line end is taken once from the first line and used for every line on output.
 */
#include "platform/ini/ini_document.h"

#include <algorithm>
#include <unordered_set>

namespace platform::ini {
namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) {
  // Only space and tab count as blanks. Parse has already removed a line's '\r'.
  return c == ' ' || c == '\t';
}

char Lower(char c) {
  // ASCII only: bytes outside 'A'-'Z', including non-ASCII bytes, compare as they are.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Unquote(std::string_view value) {
  // Needs at least two characters and the same quote at both ends, so "\"x'" stays as written and
  // "''" becomes empty.
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

void AddDistinct(std::vector<std::string>& names, const std::string& name) {
  // Matching is case-insensitive and the first spelling is kept, so "a" followed by "A" yields
  // only "a". The scan is linear for each name added.
  const bool seen = std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) { return SameName(n, name); });
  if (!seen) {
    names.push_back(name);
  }
}

// A key line's value as written: what follows the '=', trimmed of blanks.
std::string_view WrittenValue(std::string_view keyLine) {
  // Only called on kKey lines, which Classify marks only when an '=' is present. The first '='
  // splits the line, so "a=b=c" gives "b=c".
  return TrimBlanks(keyLine.substr(keyLine.find('=') + 1));
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // The size check comes first so that std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// trimmed and inside are views into text's buffer, so text is moved into the line only after every
// name has been copied out of them.
IniDocument::Line IniDocument::Classify(std::string text) {
  Line line;
  const std::string_view trimmed = TrimBlanks(text);
  // The order of tests decides ties: "[a=b]" is a section, and "; x=1" is a comment rather than a
  // key.
  if (trimmed.starts_with('[')) {
    line.kind = Kind::kSection;
    const std::string_view inside = trimmed.substr(1);
    // The name is whatever lies between '[' and the first ']', trimmed: "[ Second ]" gives
    // "Second", and "[abc" with no ']' gives "abc".
    line.name = std::string(TrimBlanks(inside.substr(0, inside.find(']'))));
  } else if (trimmed.starts_with(';')) {
    line.kind = Kind::kComment;
  } else if (const std::size_t equals = trimmed.find('='); equals != npos) {
    line.kind = Kind::kKey;
    // The name runs up to the first '=' and may be empty, as in "=v".
    line.name = std::string(TrimBlanks(trimmed.substr(0, equals)));
  }
  line.text = std::move(text);
  return line;
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  const std::size_t firstEnd = text.find('\n');
  // Only the first line decides the line end, so a one-line file with no newline keeps "\n", and a
  // file with mixed endings is written back with the first line's ending.
  if (firstEnd != npos && firstEnd > 0 && text[firstEnd - 1] == '\r') {
    document.lineEnd_ = "\r\n";
  }
  // A final newline adds no extra empty line: "a\n" and "a" each give one line, "" gives none, and
  // "\n" gives one empty line.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == npos ? text.size() : end + 1);
    // Dropping the '\r' here lets CRLF lines classify exactly like LF lines.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    document.lines_.push_back(Classify(std::string(line)));
  }
  return document;
}

std::string IniDocument::Text() const {
  std::string text;
  for (const Line& line : lines_) {
    // Every line, the last included, gets lineEnd_, so a file that lacked a final line end gains
    // one when written.
    text += line.text;
    text += lineEnd_;
  }
  return text;
}

std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The first header wins, so keys under a later header of the same name are never found by
    // lookups or edits.
    if (lines_[i].kind == Kind::kSection && SameName(lines_[i].name, section)) {
      return i;
    }
  }
  return npos;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  // Requires header < lines_.size(). Any header ends the section, including a duplicate of the
  // same name.
  while (end < lines_.size() && lines_[end].kind != Kind::kSection) {
    ++end;
  }
  return end;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    // The first matching key wins, so a key repeated in a section reads as its first occurrence.
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name, key)) {
      return i;
    }
  }
  return npos;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection) {
      // "[Section1]" and "[section1]" give one name, spelled "Section1".
      AddDistinct(names, line.name);
    }
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const std::size_t header = FindSection(section);
  if (header == npos) {
    return names;
  }
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    // Keys with an empty name, such as "=v", are left out of the list.
    if (lines_[i].kind == Kind::kKey && !lines_[i].name.empty()) {
      AddDistinct(names, lines_[i].name);
    }
  }
  return names;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  const std::size_t header = FindSection(section);
  const std::size_t at = header == npos ? npos : FindKey(header, key);
  if (at == npos) {
    return std::nullopt;
  }
  // The value is trimmed before it is unquoted, so quotes keep inner blanks: "\"  padded  \""
  // yields "  padded  ".
  return std::string(Unquote(WrittenValue(lines_[at].text)));
}

std::vector<IniDocument::Entry> IniDocument::Entries() const {
  std::vector<Entry> entries;
  std::unordered_set<std::string> seen;  // section names, in lower case
  const std::string* section = nullptr;  // the current section, when Value looks in it
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection) {
      std::string lower = line.name;
      std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
      // A later header whose lower-cased name is already in seen sets section to null, so its keys
      // are skipped just as FindSection skips them. The pointer stays valid because this const
      // method never changes lines_.
      section = seen.insert(std::move(lower)).second ? &line.name : nullptr;
    } else if (line.kind == Kind::kKey && section) {
      entries.push_back({*section, line.name, std::string(Unquote(WrittenValue(line.text)))});
    }
  }
  return entries;
}

bool IniDocument::AppendSection(std::string_view section, std::string_view key,
                                std::string_view value) {
  // The lines are built as text and then classified, so their kind and name come out exactly as
  // for a parsed file.
  lines_.push_back(Classify("[" + std::string(section) + "]"));
  lines_.push_back(Classify(std::string(key) + "=" + std::string(value)));
  return true;
}

bool IniDocument::AppendKey(std::string_view key, std::string_view value) {
  // The key belongs to whichever header precedes the end of the document, or to no section if
  // there is none.
  lines_.push_back(Classify(std::string(key) + "=" + std::string(value)));
  return true;
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // The value is not trimmed here; it is written exactly as given, e.g. " \"quoted\" ".
  const std::string entry = std::string(key) + "=" + std::string(value);
  const std::size_t header = FindSection(section);
  if (header == npos) {
    // A missing section is appended, with its key, at the end of the document.
    lines_.push_back(Classify("[" + std::string(section) + "]"));
    lines_.push_back(Classify(entry));
    return true;
  }
  if (const std::size_t at = FindKey(header, key); at != npos) {
    // A value that reads the same is left as it is written.
    if (WrittenValue(lines_[at].text) == TrimBlanks(value)) {
      // Both sides are compared trimmed but still quoted: "x = 1" with "1" counts as unchanged,
      // while "\"1\"" with "1" counts as changed.
      return false;
    }
    // Keep the key as the file spells it.
    lines_[at] = Classify(lines_[at].name + "=" + std::string(value));
    return true;
  }
  // After the section's last line that is neither blank nor a comment, so
  // that blank lines and comments heading the next section stay with it.
  std::size_t after = header + 1;
  for (std::size_t i = header + 1; i < SectionEnd(header); ++i) {
    if (lines_[i].kind != Kind::kComment && !TrimBlanks(lines_[i].text).empty()) {
      after = i + 1;
    }
  }
  // The insertion shifts every later line, so indices found earlier are stale after this call.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), Classify(entry));
  return true;
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  const std::size_t header = FindSection(section);
  const std::size_t at = header == npos ? npos : FindKey(header, key);
  if (at == npos) {
    return false;
  }
  // Only the first match is erased, so a duplicate key later in the section becomes the one Value
  // finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool IniDocument::RemoveSection(std::string_view section) {
  const std::size_t header = FindSection(section);
  if (header == npos) {
    return false;
  }
  // Erases from the header up to the next header, so comments sitting just above that next header
  // go with this section. A later header of the same name then becomes the one FindSection finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  return true;
}

}  // namespace platform::ini
