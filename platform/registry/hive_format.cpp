/*
 * Reads and writes the text form of a registry hive: a signature line, a next-id line, then key
 * headers "[path] id=N", each followed by value lines "name = sz/dword/hex(type) data". HiveParser
 * walks the text one line at a time with a LineCursor and keeps the key that following values
 * belong to, the ids seen so far and whether the signature and root came. Any bad line stops the
 * parse with a reason and that line's number. FormatHive writes keys depth-first, each parent
 * before its subkeys, which is the order the parser demands, and escapes with %XX the bytes that
 * would end a name, path or line.
 */
#include "platform/registry/hive_format.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

#include "platform/base/hex.h"
#include "platform/registry/key_path.h"
#include "platform/registry/registry.h"

namespace platform::registry {
namespace {

// After trimming, the first line that is neither blank nor a comment must equal this exactly.
constexpr std::string_view kSignature = "orvex-registry 1";
constexpr std::string_view kNextId = "next-id";
constexpr std::string_view kIdPrefix = "id=";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Strips '\r' as well as blanks, so a file with CRLF line ends reads the same as one with LF.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// '%' starts an escape, '"' ends a quoted name or text, ']' ends a key path, and control bytes
// would break the line structure.
bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7f || c == '%' || c == '"' || c == ']';
}

// Example: "a]b" becomes "a%5db", since ']' is byte 0x5d and the hex is written in lower case.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscape(byte)) {
      out += '%';
      AppendHexByte(out, byte, HexCase::kLower);
    } else {
      out += c;
    }
  }
}

// A cursor over one line. Every Read/Consume either advances past what it
// recognised or leaves the cursor where it was and returns false.
class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : rest_(line) {}

  [[nodiscard]] bool AtEnd() const { return rest_.empty(); }

  void SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) {
      rest_.remove_prefix(1);
    }
  }

  [[nodiscard]] bool Consume(std::string_view word) {
    if (!rest_.starts_with(word)) {
      return false;
    }
    rest_.remove_prefix(word.size());
    return true;
  }

  // Reads escaped text up to (not including) terminator, then skips the
  // terminator.
  [[nodiscard]] bool ReadEscaped(char terminator, std::string& out) {
    std::string text;
    std::string_view at = rest_;
    while (!at.empty() && at.front() != terminator) {
      if (at.front() == '%') {
        const std::optional<std::uint8_t> byte =
            at.size() >= 3 ? HexPairValue(at[1], at[2]) : std::nullopt;
        if (!byte) {
          return false;
        }
        text += static_cast<char>(*byte);
        at.remove_prefix(3);
      } else {
        text += at.front();
        at.remove_prefix(1);
      }
    }
    if (at.empty()) {
      return false;
    }
    at.remove_prefix(1);
    rest_ = at;
    out = std::move(text);
    return true;
  }

  // Consume may already have moved past the opening quote, so rest_ is restored when the escaped
  // text fails.
  [[nodiscard]] bool ReadQuoted(std::string& out) {
    std::string_view saved = rest_;
    if (Consume("\"") && ReadEscaped('"', out)) {
      return true;
    }
    rest_ = saved;
    return false;
  }

  // Reads minDigits to maxDigits digits of base; more digits than that fail.
  [[nodiscard]] bool ReadNumber(std::uint64_t& number, int base, std::size_t minDigits,
                                std::size_t maxDigits) {
    std::size_t digits = 0;
    while (digits < rest_.size() && HexDigitValue(rest_[digits]) >= 0 &&
           HexDigitValue(rest_[digits]) < base) {
      ++digits;
    }
    if (digits < minDigits || digits > maxDigits) {
      return false;
    }
    std::from_chars(rest_.data(), rest_.data() + digits, number, base);
    rest_.remove_prefix(digits);
    return true;
  }

 private:
  std::string_view rest_;
};

// Splits on backslashes and keeps empty parts: "A\\B" gives {"A", "B"}, "A\\\\B" gives {"A", "",
// "B"}. The last substr gets npos - start, which substr clamps to the end of the text.
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('\\', start);
    parts.emplace_back(path.substr(start, end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

class HiveParser {
 public:
  HiveParser(Hive& hive, FormatError& error) : hive_(hive), error_(error) {}

  // Starts from an empty hive. lineNumber counts every line of the text, blank and comment lines
  // included, so error.line points into the text as written. A last line without '\n' is still
  // read.
  bool Parse(std::string_view text) {
    hive_ = Hive{};
    int lineNumber = 0;
    std::uint64_t highestId = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = Trim(text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNumber;
      if (line.empty() || line.front() == '#') {
        continue;
      }
      if (!ParseLine(line)) {
        error_.line = lineNumber;
        return false;
      }
    }
    for (std::uint64_t id : ids_) {
      highestId = std::max(highestId, id);
    }
    // A file edited by hand may carry ids at or above next-id; never hand
    // those out again.
    hive_.nextId = std::max(hive_.nextId, highestId + 1);
    return true;
  }

 private:
  bool Fail(std::string reason) {
    error_.reason = std::move(reason);
    return false;
  }

  // The signature must come first. "next-id" is tried before '[' and before the value forms.
  bool ParseLine(std::string_view line) {
    if (!sawSignature_) {
      if (line != kSignature) {
        return Fail("expected \"" + std::string(kSignature) + "\" as the first line");
      }
      sawSignature_ = true;
      return true;
    }
    LineCursor cursor(line);
    if (cursor.Consume(kNextId)) {
      return ParseNextId(cursor);
    }
    if (cursor.Consume("[")) {
      return ParseKeyHeader(cursor);
    }
    // line is never empty here, because Parse skips empty lines.
    if (line.front() == '"' || line.front() == '@') {
      return ParseValue(cursor);
    }
    return Fail("unrecognised line");
  }

  // Zero is refused. Each next-id line overwrites the previous one, and Parse later raises the
  // result above every key id.
  bool ParseNextId(LineCursor& cursor) {
    cursor.SkipBlanks();
    std::uint64_t next = 0;
    if (!cursor.ReadNumber(next, 10, 1, 19) || !cursor.AtEnd() || next == 0) {
      return Fail("next-id needs a positive decimal number");
    }
    hive_.nextId = next;
    return true;
  }

  // The '[' is already consumed. An empty path is the root, "[]", which may appear once and takes
  // no id. id stays 0 when no "id=" is written. ids_ refuses an id seen anywhere earlier in the
  // file.
  bool ParseKeyHeader(LineCursor& cursor) {
    std::string path;
    if (!cursor.ReadEscaped(']', path)) {
      return Fail("key line needs a closing ']' (and %XX escapes of two hex digits)");
    }
    std::uint64_t id = 0;
    cursor.SkipBlanks();
    if (cursor.Consume(kIdPrefix)) {
      if (!cursor.ReadNumber(id, 10, 1, 19) || id == 0) {
        return Fail("key id needs a positive decimal number");
      }
      if (!ids_.insert(id).second) {
        return Fail("key id " + std::to_string(id) + " is used twice");
      }
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd()) {
      return Fail("unexpected text after the key");
    }
    if (path.empty()) {
      if (sawRoot_ || id != 0) {
        return Fail(sawRoot_ ? "hive root listed twice" : "the hive root takes no id");
      }
      sawRoot_ = true;
      current_ = &hive_.root;
      return true;
    }
    // Every parent part must name a key already read, so a key can only follow its parent's
    // header.
    const std::vector<std::string> parts = SplitPath(path);
    Key* parent = &hive_.root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      parent = parent->FindSubkey(parts[i]);
      if (parent == nullptr) {
        return Fail("parent key \"" + parts[i] + "\" is not listed before this key");
      }
    }
    const std::string& name = parts.back();
    // Each part must be 1 to kMaxKeyNameLength bytes long.
    for (const std::string& part : parts) {
      if (part.empty() || part.size() > kMaxKeyNameLength) {
        return Fail("key names need 1 to 255 bytes");
      }
    }
    if (parent->FindSubkey(name) != nullptr) {
      return Fail("key listed twice");
    }
    current_ = &parent->AddSubkey(name, id);
    return true;
  }

  // "@" is the unnamed value. A quoted "" also has an empty name, so writing both is refused as a
  // duplicate.
  bool ParseValue(LineCursor& cursor) {
    if (current_ == nullptr) {
      return Fail("value outside a key");
    }
    std::string name;
    if (!cursor.Consume("@") && !cursor.ReadQuoted(name)) {
      return Fail("value name needs closing '\"' (and %XX escapes of two hex digits)");
    }
    if (current_->FindValue(name) != nullptr) {
      return Fail("value listed twice");
    }
    cursor.SkipBlanks();
    if (!cursor.Consume("=")) {
      return Fail("expected '=' after the value name");
    }
    cursor.SkipBlanks();
    Value value;
    if (!ParseData(cursor, value)) {
      return false;
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd()) {
      return Fail("unexpected text after the value");
    }
    current_->SetValue(name, value.type, std::move(value.data));
    return true;
  }

  // sz stores the text with a terminating zero byte. dword stores little-endian: 0x12345678
  // becomes bytes 78 56 34 12. hex(type) takes any type up to 0xffffffff and zero or more bytes,
  // each exactly two digits: "0a0b" is four digits and is refused, while "0a 0b" is two bytes.
  bool ParseData(LineCursor& cursor, Value& value) {
    if (cursor.Consume("sz")) {
      cursor.SkipBlanks();
      std::string text;
      if (!cursor.ReadQuoted(text)) {
        return Fail("sz needs a quoted text (with %XX escapes of two hex digits)");
      }
      value.type = REG_SZ;
      value.data.assign(text.begin(), text.end());
      value.data.push_back(0);
      return true;
    }
    if (cursor.Consume("dword")) {
      cursor.SkipBlanks();
      std::uint64_t number = 0;
      if (!cursor.Consume("0x") || !cursor.ReadNumber(number, 16, 1, 8)) {
        return Fail("dword needs 0x and 1 to 8 hex digits");
      }
      value.type = REG_DWORD;
      for (int shift = 0; shift < 32; shift += 8) {
        value.data.push_back(static_cast<BYTE>(number >> shift));
      }
      return true;
    }
    if (cursor.Consume("hex(")) {
      std::uint64_t type = 0;
      if (!cursor.ReadNumber(type, 10, 1, 10) || type > 0xffffffffu || !cursor.Consume(")")) {
        return Fail("hex needs a decimal type in parentheses");
      }
      value.type = static_cast<DWORD>(type);
      for (;;) {
        cursor.SkipBlanks();
        if (cursor.AtEnd()) {
          return true;
        }
        std::uint64_t byte = 0;
        if (!cursor.ReadNumber(byte, 16, 2, 2)) {
          return Fail("hex data are bytes of two hex digits separated by blanks");
        }
        value.data.push_back(static_cast<BYTE>(byte));
      }
    }
    return Fail("expected sz, dword or hex(<type>) after '='");
  }

  Hive& hive_;
  FormatError& error_;
  bool sawSignature_ = false;
  bool sawRoot_ = false;
  // The key that value lines are added to: the last key or root header read, nullptr before any.
  Key* current_ = nullptr;
  // Every key id read so far in the file, for the duplicate check and for raising nextId.
  std::set<std::uint64_t> ids_;
};

// True only for a REG_SZ whose only zero byte is its last. Other strings, for example one with a
// zero byte inside, are written as hex(<type>), so their bytes survive a rewrite.
bool IsPlainString(const Value& value) {
  if (value.type != REG_SZ || value.data.empty() || value.data.back() != 0) {
    return false;
  }
  return std::find(value.data.begin(), value.data.end() - 1, BYTE{0}) == value.data.end() - 1;
}

// dword form is used only for REG_DWORD with exactly 4 bytes. Bytes 78 56 34 12 are read
// little-endian into 0x12345678 and always written as 8 hex digits, which is within what the
// parser accepts.
void AppendValue(std::string& out, const Value& value) {
  if (value.name.empty()) {
    out += '@';
  } else {
    out += '"';
    AppendEscaped(out, value.name);
    out += '"';
  }
  out += " = ";
  if (IsPlainString(value)) {
    out += "sz \"";
    AppendEscaped(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                        value.data.size() - 1));
    out += '"';
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i) {
      number = (number << 8) | value.data[static_cast<std::size_t>(i)];
    }
    out += "dword 0x";
    for (int shift = 24; shift >= 0; shift -= 8) {
      AppendHexByte(out, static_cast<std::uint8_t>(number >> shift), HexCase::kLower);
    }
  } else {
    out += "hex(" + std::to_string(value.type) + ")";
    for (BYTE byte : value.data) {
      out += ' ';
      AppendHexByte(out, byte, HexCase::kLower);
    }
  }
  out += '\n';
}

// A key's values come before its subkeys, and subkeys come after their parent with the path joined
// by '\\'. This is the parent-first order ParseKeyHeader needs. An id of 0 is not written.
void AppendKey(std::string& out, const Key& key, const std::string& path) {
  out += "\n[";
  AppendEscaped(out, path);
  out += ']';
  if (key.id != 0) {
    out += ' ';
    out += kIdPrefix;
    out += std::to_string(key.id);
  }
  out += '\n';
  for (const Value& value : key.values) {
    AppendValue(out, value);
  }
  for (const Key& subkey : key.subkeys) {
    AppendKey(out, subkey, path + '\\' + subkey.name);
  }
}

}  // namespace

// On failure, hive keeps what was read before the failing line.
bool ParseHive(std::string_view text, Hive& hive, FormatError& error) {
  return HiveParser(hive, error).Parse(text);
}

// "[]" is written only when the root has values. Root subkeys carry their own paths and need no
// root header. The root's id is never written, because the parser refuses one.
std::string FormatHive(const Hive& hive, std::string_view hiveName) {
  std::string out(kSignature);
  out += "\n# ";
  out += hiveName;
  out += ": registry hive of the Orvex settings. Comments are not kept on rewrite.\n";
  out += kNextId;
  out += ' ' + std::to_string(hive.nextId) + '\n';
  if (!hive.root.values.empty()) {
    out += "\n[]\n";
    for (const Value& value : hive.root.values) {
      AppendValue(out, value);
    }
  }
  for (const Key& subkey : hive.root.subkeys) {
    AppendKey(out, subkey, subkey.name);
  }
  return out;
}

}  // namespace platform::registry
