/*
 * Builds the text of the message box that names withheld rows. FillMarks fills "%s" and "%d" marks
 * from left to right. RowLine picks a row's wording from why the row was withheld.
 * WithheldRowsText joins the heading, each switch's line and its indented row lines with newlines,
 * turning string ids into text through the caller's `text`.
 */
#include "framework/feature_page/withheld_rows.h"

#include <cstddef>
#include <utility>

namespace framework {
namespace {

constexpr const char* kMarks[] = {"%s", "%d"};
// Both marks are two characters long, so one length serves for every replacement.
constexpr std::size_t kMarkLength = 2;
constexpr const char* kRowIndent = "  ";

// Where the first mark at or after `from` stands; npos when none does.
std::size_t NextMark(const std::string& text, std::size_t from) {
  // npos is the largest size_t, so a mark that is not found never beats one that is, and the
  // smallest position found wins.
  std::size_t first = std::string::npos;
  for (const char* mark : kMarks) {
    const std::size_t at = text.find(mark, from);
    if (at < first)
      first = at;
  }
  return first;
}

std::string RowLine(const WithheldRow& row, const WithheldRowTexts& texts,
                    const std::function<std::string(UINT)>& text) {
  // The name's marks are filled from row.name in order.
  const std::string name = FillMarks(text(texts.rowName), row.name);
  // A page without port maps has no other words for a row withheld.
  if (row.why.why == WithheldWhy::kMapTooNarrow && texts.mapTooNarrow != 0) {
    return FillMarks(text(texts.mapTooNarrow),
                     {name, std::to_string(row.why.mapBytes), std::to_string(row.why.port)});
  }
  return FillMarks(text(texts.unclear), {name});
}

}  // namespace

std::string FillMarks(std::string text, std::initializer_list<std::string> values) {
  return FillMarks(std::move(text), std::span<const std::string>(values.begin(), values.size()));
}

std::string FillMarks(std::string text, std::span<const std::string> values) {
  std::size_t at = 0;
  for (const std::string& value : values) {
    at = NextMark(text, at);
    if (at == std::string::npos)
      break;
    text.replace(at, kMarkLength, value);
    // The search resumes after the inserted value, so marks inside a value stay as they are: "%s
    // on %d" with {"a%s", "5"} gives "a%s on 5".
    at += value.size();
  }
  return text;
}

std::string WithheldRowsText(std::span<const SwitchWithheld> switches,
                             const WithheldRowTexts& texts,
                             const std::function<std::string(UINT)>& text) {
  std::string box = text(texts.heading);
  for (const SwitchWithheld& target : switches) {
    // Each line is added with a newline in front of it, so the box has no trailing newline.
    box += "\n" + FillMarks(text(texts.switchLine), {target.ip});
    for (const WithheldRow& row : target.rows)
      box += "\n" + std::string(kRowIndent) + RowLine(row, texts, text);
  }
  return box;
}

}  // namespace framework
