#include "framework/feature_page/unwritten_rows.h"

#include <string_view>
#include <utility>

#include "platform/base/marked_text.h"

namespace framework {
namespace {

using platform::FillMarks;

// A wrapped line goes on at the box's left edge, whatever it began with: a
// row's line is marked, not indented, so that where each begins shows; a
// blank line sets each switch apart from what stands before it.
constexpr const char* kRowMarker = "- ";
constexpr const char* kBlockSeparator = "\n\n";

using TextOf = std::function<std::string(UINT)>;

std::string WithheldLine(const WithheldRow& row, const UnwrittenRowTexts& texts,
                         const TextOf& text) {
  const std::string name = FillMarks(text(texts.rowName), row.name);
  // A page without port maps has no other words for a row withheld.
  if (row.why.why == WithheldWhy::kMapTooNarrow && texts.mapTooNarrow != 0) {
    return FillMarks(text(texts.mapTooNarrow),
                     {name, std::to_string(row.why.mapBytes), std::to_string(row.why.port)});
  }
  return FillMarks(text(texts.unclear), {name});
}

std::string NotDeletedLine(const NotDeletedRow& row, const UnwrittenRowTexts& texts,
                           const TextOf& text) {
  const std::string name = FillMarks(text(texts.rowName), row.name);
  const UINT why = row.why == NotDeletedWhy::kUnansweredWhenSent ? texts.unansweredWhenSent
                                                                 : texts.nothingWritten;
  return FillMarks(text(why), {name});
}

// One part of the box: its heading, then each switch with rows of the part
// (`rowsOf`) and their lines (`lineOf`); empty when no switch has one.
template <class Row>
std::string Part(std::span<const SwitchUnwritten> switches, UINT heading,
                 std::vector<Row> SwitchUnwritten::*rowsOf,
                 std::string (*lineOf)(const Row&, const UnwrittenRowTexts&, const TextOf&),
                 const UnwrittenRowTexts& texts, const TextOf& text) {
  std::string part;
  for (const SwitchUnwritten& target : switches) {
    const std::vector<Row>& rows = target.*rowsOf;
    if (rows.empty())
      continue;
    if (part.empty())
      part = text(heading);
    part += kBlockSeparator + FillMarks(text(texts.switchLine), {std::string_view(target.ip)});
    for (const Row& row : rows)
      part += "\n" + std::string(kRowMarker) + lineOf(row, texts, text);
  }
  return part;
}

}  // namespace

std::string UnwrittenRowsText(std::span<const SwitchUnwritten> switches,
                              const UnwrittenRowTexts& texts, const TextOf& text) {
  std::string box =
      Part(switches, texts.withheldHeading, &SwitchUnwritten::withheld, &WithheldLine, texts, text);
  const std::string notDeleted = Part(switches, texts.notDeletedHeading,
                                      &SwitchUnwritten::notDeleted, &NotDeletedLine, texts, text);
  if (!box.empty() && !notDeleted.empty())
    box += kBlockSeparator;
  return box + notDeleted;
}

}  // namespace framework
