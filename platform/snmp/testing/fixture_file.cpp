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

// Only space and tab separate fields; a trailing carriage return is stripped by ParseFixtureText,
// so any other whitespace stays part of a field.
constexpr std::string_view kBlanks = " \t";
constexpr char kCommentMark = '#';

// What one line gives: an object, a creatable column, a table or a column
// default; or an error text.
struct ParsedLine {
  std::optional<Value> value;          // an object's value, or a column's default
  std::optional<ValueKind> creatable;  // a "creatable" line: the column's type
  std::optional<RowTable> table;       // a "table" line: its index and status columns
  // Set for a "default" line, whose value is a column's default rather than an object;
  // ParseFixtureText then hands it to TableAssembly instead of the object map.
  bool isDefault = false;
  // Empty on success; any text here fails the whole load at this line.
  std::string error;
};

// Keywords checked in ParseLine before the field is looked up as a type name.
constexpr std::string_view kCreatable = "creatable";
constexpr std::string_view kTable = "table";
constexpr std::string_view kDefault = "default";
constexpr std::string_view kIndex = "index";
constexpr std::string_view kStatus = "status";

// How a type's value is written in the file.
enum class Form : std::uint8_t { kSigned, kUnsigned, kHex, kText, kIpv4, kOid };

// One row per type name of the file format.
struct TypeRow {
  std::string_view name;
  ValueKind kind;
  Form form;
};

// Two names can share a kind: octets and string both give an octet string and differ only in the
// Form their text is read in.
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
  // The switch below sets at most one of these, and that one picks which Value field is filled;
  // neither set means the text did not fit.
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
      bytes = HexDecode(text);
      break;
    case Form::kText:
      bytes = std::string(text);
      break;
    case Form::kIpv4:
      bytes = ParseIpv4(text);
      break;
    // An object id is kept as the text FormatOid gives for the parsed OID, not as written.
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
  // find_first_of gives npos when no blank follows, so the field is the whole text; "integer 0"
  // gives "integer" and leaves "0".
  const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end);
  // Skips every blank after the field, so runs of spaces or tabs separate fields and text is left
  // empty when only blanks remained.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return field;
}

ParsedLine Failed(std::string error) {
  return {.error = std::move(error)};
}

// The value `type` and the rest of the line give.
ParsedLine ParseTypedValue(std::string_view type, std::string_view line) {
  for (const TypeRow& row : kTypes) {
    if (row.name != type)
      continue;
    // Text values run to the end of the line; the others are one field.
    const std::string_view value = row.form == Form::kText ? line : TakeField(line);
    // Any other form must be exactly one field.
    if (row.form != Form::kText && !line.empty())
      return Failed("unexpected text \"" + std::string(line) + "\" after the value");
    if (auto parsed = ReadValue(row, value))
      return {.value = std::move(parsed)};
    return Failed("bad " + std::string(type) + " value \"" + std::string(value) + "\"");
  }
  return Failed("unknown type \"" + std::string(type) + "\"");
}

// "index <column>... status <column>" of a table line.
ParsedLine ParseTableLine(std::string_view line) {
  // The one message for every shape fault of a table line.
  constexpr auto kForm = "expected \"table index <column>... status <column>\"";
  if (TakeField(line) != kIndex)
    return Failed(kForm);
  RowTable table;
  // The loop ends at the word status; each field before it must be a column number.
  for (std::string_view word = TakeField(line); word != kStatus; word = TakeField(line)) {
    const auto column = ParseUint32(word);
    if (!column)
      return Failed(kForm);
    table.indexColumns.push_back(*column);
  }
  const auto status = ParseUint32(TakeField(line));
  // At least one index column, a status number and nothing after it: "index 1 status 19" gives
  // index columns {1} and status column 19.
  if (table.indexColumns.empty() || !status || !line.empty())
    return Failed(kForm);
  table.statusColumn = *status;
  return {.table = std::move(table)};
}

// The OID is written to `oid` before the type is read, so the caller can check it for duplicates
// and key tables and defaults by it.
ParsedLine ParseLine(std::string_view line, Oid& oid) {
  const std::string_view oidText = TakeField(line);
  const auto parsedOid = ParseOid(oidText);
  if (!parsedOid)
    return Failed("bad OID \"" + std::string(oidText) + "\"");
  oid = *parsedOid;
  std::string_view type = TakeField(line);
  if (type.empty())
    return Failed("missing type");
  if (type == kTable)
    return ParseTableLine(line);
  if (type == kDefault) {
    ParsedLine parsed = ParseTypedValue(TakeField(line), line);
    // Marked even when parsing failed; the error then still ends the load first.
    parsed.isDefault = true;
    return parsed;
  }
  // A creatable line names one type and nothing after it.
  if (type == kCreatable) {
    type = TakeField(line);
    if (!line.empty())
      return Failed("unexpected text \"" + std::string(line) + "\" after the type");
    for (const TypeRow& row : kTypes) {
      if (row.name == type)
        return {.creatable = row.kind};
    }
    return Failed("unknown type \"" + std::string(type) + "\" of a creatable column");
  }
  return ParseTypedValue(type, line);
}

// The tables of a file as its lines declared them, checked against its
// objects once every line is read.
class TableAssembly {
 public:
  // Entry OIDs must be unique; tableLines_ runs in step with tables_ so Finish can report a
  // table's faults at its own line.
  std::string AddTable(Oid entry, RowTable table, int line) {
    if (Find(entry))
      return "table " + FormatOid(entry) + " declared twice";
    table.entry = std::move(entry);
    tables_.push_back(std::move(table));
    tableLines_.push_back(line);
    return "";
  }
  // Defaults are only recorded here and matched in Finish, so a default line may come before its
  // table line.
  void AddDefault(Oid column, Value value, int line) {
    defaults_.push_back({std::move(column), std::move(value), line});
  }

  // The tables, or an error text "<line>: <what>".
  std::string Finish(const std::map<Oid, Value>& objects, const std::map<Oid, int>& objectLines,
                     std::vector<RowTable>& tables) {
    // The entry is the column OID less its last arc: a default at ...9.2.2.1.4 belongs to the
    // table at ...9.2.2.1 as column 4.
    for (auto& [column, value, line] : defaults_) {
      Oid entry(column.begin(), column.end() - 1);
      RowTable* table = Find(entry);
      if (!table)
        return At(line, "no table declared at " + FormatOid(entry));
      const std::uint32_t number = column.back();
      if (std::any_of(table->columns.begin(), table->columns.end(),
                      [&](const RowColumn& known) { return known.number == number; }))
        return At(line, "default of " + FormatOid(column) + " given twice");
      table->columns.push_back({.number = number, .initial = std::move(value)});
    }
    // Columns are sorted by number before TableFault checks each table.
    for (std::size_t i = 0; i < tables_.size(); ++i) {
      std::sort(tables_[i].columns.begin(), tables_[i].columns.end(),
                [](const RowColumn& a, const RowColumn& b) { return a.number < b.number; });
      if (const std::string fault = TableFault(tables_[i]); !fault.empty())
        return At(tableLines_[i], "table " + FormatOid(tables_[i].entry) + ": " + fault);
    }
    // Objects are checked in map order, so the fault reported is the one at the lowest OID, not
    // the earliest line.
    for (const auto& [oid, value] : objects) {
      if (const std::string fault = CellFault(oid, value, objects); !fault.empty())
        return At(objectLines.at(oid), fault);
    }
    // The tables reach the caller only after every check passed; on a fault `tables` is left
    // untouched.
    tables = std::move(tables_);
    return "";
  }

 private:
  struct Default {
    Oid column;
    Value value;
    int line;
  };

  // ParseFixtureText puts the source name and a colon in front of this.
  static std::string At(int line, const std::string& what) {
    return std::to_string(line) + ": " + what;
  }

  // The pointer stays valid while no table is added; Finish adds none.
  RowTable* Find(const Oid& entry) {
    const auto found = std::find_if(tables_.begin(), tables_.end(),
                                    [&](const RowTable& table) { return table.entry == entry; });
    return found == tables_.end() ? nullptr : &*found;
  }

  // Why the object at `oid` cannot stand in a table, or empty.
  std::string CellFault(const Oid& oid, const Value& value,
                        const std::map<Oid, Value>& objects) const {
    // Every table whose entry lies above the object is checked in turn.
    for (const RowTable& table : tables_) {
      if (!IsBelow(oid, table.entry))
        continue;
      const std::optional<RowCell> cell = FindRowCell(tables_, oid);
      if (!cell)
        return FormatOid(oid) + " is no cell of a column of the table at " +
               FormatOid(table.entry) + " with its index";
      // A status cell must be an integer; any other cell takes the kind of its column's default.
      const ValueKind kind = cell->IsStatus() ? ValueKind::kInteger : cell->Column()->initial.kind;
      if (value.kind != kind)
        return FormatOid(oid) + " is not of its column's type";
      // The status cell of the same row must be among the loaded objects.
      const Oid status = cell->CellOid(table.statusColumn);
      if (!objects.contains(status))
        return "the row of " + FormatOid(oid) + " has no status " + FormatOid(status);
    }
    return "";
  }

  std::vector<RowTable> tables_;
  std::vector<int> tableLines_;
  std::vector<Default> defaults_;
};

}  // namespace

FixtureLoad ParseFixtureText(const std::string& text, const std::string& sourceName) {
  std::map<Oid, Value> objects;
  std::map<Oid, int> objectLines;
  TableAssembly tables;
  FixtureLoad load;
  // Errors read "<source>:<line>: <what>".
  const auto failed = [&](int number, const std::string& what) {
    return FixtureLoad{.error = sourceName + ":" + std::to_string(number) + ": " + what};
  };
  std::istringstream lines(text);
  std::string line;
  // Line numbers start at 1 and count blank and comment lines too.
  for (int number = 1; std::getline(lines, line); ++number) {
    // Strips the carriage return of a line ending in CR LF.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::string_view content = line;
    // A comment mark counts only as the first non-blank character; later on a line it is ordinary
    // text, as in a string value.
    content.remove_prefix(std::min(content.find_first_not_of(kBlanks), content.size()));
    if (content.empty() || content.front() == kCommentMark)
      continue;
    Oid oid;
    ParsedLine parsed = ParseLine(content, oid);
    // Only plain objects are checked for duplicates; defaults and tables never enter `objects`.
    if (parsed.value && !parsed.isDefault && objects.contains(oid))
      parsed.error = "OID " + FormatOid(oid) + " given twice";
    // ParseTableLine returns a table only without an error, so AddTable's result decides alone.
    if (parsed.table)
      parsed.error = tables.AddTable(oid, std::move(*parsed.table), number);
    // The first bad line ends the load; nothing parsed so far is returned.
    if (!parsed.error.empty())
      return failed(number, parsed.error);
    if (parsed.creatable) {
      load.creatable.push_back({.column = std::move(oid), .kind = *parsed.creatable});
    } else if (parsed.isDefault) {
      tables.AddDefault(std::move(oid), std::move(*parsed.value), number);
    } else if (parsed.value) {
      // Kept so Finish can report an object's fault at its line.
      objectLines.emplace(oid, number);
      objects.emplace(std::move(oid), std::move(*parsed.value));
    }
  }
  // Finish's fault already starts with "<line>: ", so only the source name and a colon are added.
  if (const std::string fault = tables.Finish(objects, objectLines, load.tables); !fault.empty())
    return {.error = sourceName + ":" + fault};
  // Copied in map order, which is the OID order the header promises.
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
  // Binary mode passes carriage returns through to the parser, which strips them itself.
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {.error = path + ": cannot be read"};
  std::ostringstream text;
  text << file.rdbuf();
  // A read fault shows up in bad() only after rdbuf was drained.
  if (file.bad())
    return {.error = path + ": cannot be read"};
  return ParseFixtureText(text.str(), path);
}

}  // namespace platform::snmp
