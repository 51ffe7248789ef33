/*
 * Reads a resource script line by line with a small block state. Outside a block, a line must open
 * a STRINGTABLE or a DIALOG. Inside a dialog, lines are tokenized and handed to the dialog
 * statement parser. Inside a string table, each line is an id and a quoted text, parsed here. END
 * closes either block, and a dialog is stored only then. The first error stops parsing and records
 * the line number and reason in `error`.
 */
#include <optional>

#include "platform/resources/dialog_template.h"
#include "platform/resources/resources.h"
#include "platform/resources/script_text.h"

namespace platform::resources {
namespace {

constexpr std::string_view kStringTable = "STRINGTABLE";
constexpr std::string_view kDialog = "DIALOG";
constexpr std::string_view kEnd = "END";

// Compares only the line's start; the parser that follows checks the rest.
bool StartsWithWord(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

}  // namespace

std::optional<ResourceScript> ParseResourceScript(std::string_view text, ParseError& error) {
  ResourceScript script;
  enum class Block { kNone, kStrings, kDialog } block = Block::kNone;
  DialogBlock dialog;
  int lineNumber = 0;
  // Records the line being read when the error occurs; nullopt converts to the function's empty
  // optional.
  auto fail = [&](std::string message) {
    error = {lineNumber, std::move(message)};
    return std::nullopt;
  };
  std::vector<Token> tokens;
  std::string why;
  while (!text.empty()) {
    ++lineNumber;
    const auto eol = text.find('\n');
    // Trim drops every isspace character, so a trailing carriage return of a CRLF line is removed
    // as well.
    const std::string_view line = Trim(text.substr(0, eol));
    // A last line without a newline is still read, and the loop then ends.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.empty() || line.front() == '#')
      continue;

    if (block == Block::kNone) {
      if (StartsWithWord(line, kDialog)) {
        // Reset so that a previous dialog's controls and caption flag do not carry over.
        dialog = DialogBlock();
        if (!Tokenize(line, tokens, why) || !ParseDialogHeader(tokens, dialog.dialog, why))
          return fail(why);
        // A repeated dialog id is reported at its header line, before any of its body is read.
        if (script.dialogs.count(dialog.dialog.id)) {
          return fail("dialog id " + std::to_string(dialog.dialog.id) + " defined twice");
        }
        block = Block::kDialog;
        continue;
      }
      if (!StartsWithWord(line, kStringTable))
        return fail("expected STRINGTABLE or DIALOG");
      // Every string table fills the same map, so string ids must be unique across all tables; a
      // later STRINGTABLE's language replaces the earlier one.
      if (!ParseNumber(Trim(line.substr(kStringTable.size())), script.strings.language)) {
        return fail("expected a language id after STRINGTABLE");
      }
      block = Block::kStrings;
      continue;
    }
    if (line == kEnd) {
      // A dialog is stored only at its END, so an unterminated dialog is never stored and ends in
      // "missing END".
      if (block == Block::kDialog)
        script.dialogs.emplace(dialog.dialog.id, std::move(dialog.dialog));
      block = Block::kNone;
      continue;
    }
    if (block == Block::kDialog) {
      if (!Tokenize(line, tokens, why) || !ParseDialogStatement(tokens, lineNumber, dialog, why)) {
        return fail(why);
      }
      continue;
    }
    // The id is the text before the first blank or tab; a line without one has no text and is
    // refused.
    const auto space = line.find_first_of(" \t");
    UINT id = 0;
    if (space == std::string_view::npos || !ParseNumber(line.substr(0, space), id)) {
      return fail("expected a string id");
    }
    std::string value;
    if (!ParseQuoted(Trim(line.substr(space)), value, why))
      return fail(why);
    // emplace keeps the first text, and its false result reports the repeat.
    if (!script.strings.strings.emplace(id, std::move(value)).second) {
      return fail("string id " + std::to_string(id) + " defined twice");
    }
  }
  if (block != Block::kNone)
    return fail("missing END");
  return script;
}

}  // namespace platform::resources
