// Fixture files are written by hand: every mistake is reported with its line
// and nothing of a bad file is used.
#include "platform/snmp/testing/fixture_file.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/base/hex.h"
#include "platform/snmp/text_fields.h"

namespace platform::snmp {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kCommentMark = '#';
constexpr int kBitsPerHexDigit = 4;

// The value of a line's type and value fields, or an error text.
struct ParsedValue {
  std::optional<Value> value;
  std::optional<ValueKind> creatable;  // a "creatable" line: the column's type
  std::string error;
};

constexpr std::string_view kCreatable = "creatable";

std::optional<std::string> HexBytes(std::string_view hex) {
  if (hex.size() % 2 != 0)
    return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigitValue(hex[i]);
    const int low = HexDigitValue(hex[i + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    bytes.push_back(static_cast<char>((high << kBitsPerHexDigit) | low));
  }
  return bytes;
}

// How a type's value is written in the file.
enum class Form : std::uint8_t { kSigned, kUnsigned, kHex, kText, kIpv4, kOid };

// One row per type name of the file format.
struct TypeRow {
  std::string_view name;
  ValueKind kind;
  Form form;
};

constexpr TypeRow kTypes[] = {
    {"integer", ValueKind::kInteger, Form::kSigned},
    {"octets", ValueKind::kOctetString, Form::kHex},
    {"string", ValueKind::kOctetString, Form::kText},
    {"ipaddress", ValueKind::kIpAddress, Form::kIpv4},
    {"objectid", ValueKind::kObjectId, Form::kOid},
    {"counter", ValueKind::kCounter, Form::kUnsigned},
    {"gauge", ValueKind::kGauge, Form::kUnsigned},
    {"timeticks", ValueKind::kTimeTicks, Form::kUnsigned},
};

// The value `text` gives in the row's form, or nothing when it does not fit.
std::optional<Value> ReadValue(const TypeRow& row, std::string_view text) {
  std::optional<std::int64_t> number;
  std::optional<std::string> bytes;
  switch (row.form) {
    case Form::kSigned:
      number = ParseInt32(text);
      break;
    case Form::kUnsigned:
      number = ParseUint32(text);
      break;
    case Form::kHex:
      bytes = HexBytes(text);
      break;
    case Form::kText:
      bytes = std::string(text);
      break;
    case Form::kIpv4:
      bytes = ParseIpv4(text);
      break;
    case Form::kOid:
      if (const auto oid = ParseOid(text))
        bytes = FormatOid(*oid);
      break;
  }
  if (number)
    return Value{.kind = row.kind, .number = *number};
  if (bytes)
    return Value{.kind = row.kind, .bytes = std::move(*bytes)};
  return std::nullopt;
}

// Splits off the first field of `text`; `text` keeps what follows the
// blanks after it.
std::string_view TakeField(std::string_view& text) {
  const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end);
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return field;
}

ParsedValue ParseLine(std::string_view line, Oid& oid) {
  const std::string_view oidText = TakeField(line);
  const auto parsedOid = ParseOid(oidText);
  if (!parsedOid)
    return {.error = "bad OID \"" + std::string(oidText) + "\""};
  oid = *parsedOid;
  std::string_view type = TakeField(line);
  if (type.empty())
    return {.error = "missing type"};
  if (type == kCreatable) {
    type = TakeField(line);
    if (!line.empty())
      return {.error = "unexpected text \"" + std::string(line) + "\" after the type"};
    for (const TypeRow& row : kTypes) {
      if (row.name == type)
        return {.creatable = row.kind};
    }
    return {.error = "unknown type \"" + std::string(type) + "\" of a creatable column"};
  }
  for (const TypeRow& row : kTypes) {
    if (row.name != type)
      continue;
    // Text values run to the end of the line; the others are one field.
    const std::string_view value = row.form == Form::kText ? line : TakeField(line);
    if (row.form != Form::kText && !line.empty())
      return {.error = "unexpected text \"" + std::string(line) + "\" after the value"};
    if (auto parsed = ReadValue(row, value))
      return {.value = std::move(parsed)};
    return {.error = "bad " + std::string(type) + " value \"" + std::string(value) + "\""};
  }
  return {.error = "unknown type \"" + std::string(type) + "\""};
}

}  // namespace

FixtureLoad ParseFixtureText(const std::string& text, const std::string& sourceName) {
  std::map<Oid, Value> objects;
  FixtureLoad load;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::string_view content = line;
    content.remove_prefix(std::min(content.find_first_not_of(kBlanks), content.size()));
    if (content.empty() || content.front() == kCommentMark)
      continue;
    Oid oid;
    ParsedValue parsed = ParseLine(content, oid);
    if (parsed.value && objects.contains(oid))
      parsed.error = "OID " + FormatOid(oid) + " given twice";
    if (!parsed.error.empty())
      return {.error = sourceName + ":" + std::to_string(number) + ": " + parsed.error};
    if (parsed.creatable)
      load.creatable.push_back({.column = std::move(oid), .kind = *parsed.creatable});
    else
      objects.emplace(std::move(oid), std::move(*parsed.value));
  }
  load.objects.reserve(objects.size());
  for (auto& [oid, value] : objects)
    load.objects.push_back({.oid = oid, .value = std::move(value)});
  return load;
}

bool IsCreatable(const std::vector<CreatableColumn>& columns, const Oid& oid, ValueKind kind) {
  for (const CreatableColumn& column : columns) {
    if (column.kind == kind && oid.size() > column.column.size() &&
        std::equal(column.column.begin(), column.column.end(), oid.begin()))
      return true;
  }
  return false;
}

FixtureLoad LoadFixtureFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {.error = path + ": cannot be read"};
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad())
    return {.error = path + ": cannot be read"};
  return ParseFixtureText(text.str(), path);
}

}  // namespace platform::snmp
