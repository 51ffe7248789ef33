/*
 * Builds the text of the box that names the rows an Apply did not write, taking every word from
 * the page's string table by id through `text`. UnwrittenRowsText calls Part once per kind,
 * withheld rows first. Each call passes a pointer to the SwitchUnwritten vector to read and the
 * function that words one row of that kind. Part adds each switch's line and its row lines to a
 * RowsBySwitchText, then lays them under the part's heading. The two parts are joined by an empty
 * line only when both have text.
 */
#include "framework/feature_page/unwritten_rows_box.h"

#include <string_view>
#include <utility>

#include "framework/feature_page/rows_by_switch_text.h"
#include "platform/base/marked_text.h"

namespace framework {
namespace {

using platform::FillMarks;

// An empty line stands between the parts.
constexpr const char* kPartSeparator = "\n\n";

using TextOf = std::function<std::string(UINT)>;

std::string WithheldLine(const WithheldRow& row, const UnwrittenRowTexts& texts,
                         const TextOf& text) {
  const std::string name = FillMarks(text(texts.rowName), row.name);
  // A page without port maps has no other words for a row withheld.
  if (row.why.why == WithheldWhy::kMapTooNarrow && texts.mapTooNarrow != 0) {
    // The map's width goes before the port, matching the text's "%d" order: mapBytes 4, port 33
    // gives "…: 4 bytes, port 33.".
    return FillMarks(text(texts.mapTooNarrow),
                     {name, std::to_string(row.why.mapBytes), std::to_string(row.why.port)});
  }
  // Every other reason, including a default-valued one, is worded as unclear, and so is a
  // map-too-narrow row on a page with mapTooNarrow 0; the id 0 is then never looked up.
  return FillMarks(text(texts.unclear), {name});
}

std::string NotDeletedLine(const NotDeletedRow& row, const UnwrittenRowTexts& texts,
                           const TextOf& text) {
  const std::string name = FillMarks(text(texts.rowName), row.name);
  // Any reason other than kUnansweredWhenSent is worded with nothingWritten.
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
  RowsBySwitchText part;
  for (const SwitchUnwritten& target : switches) {
    // `rowsOf` picks which of the switch's two vectors this part reads, so one template serves
    // both parts.
    const std::vector<Row>& rows = target.*rowsOf;
    // A switch with no rows of this kind gets no line in this part, e.g. a switch holding only
    // deletions not sent is absent under the withheld heading.
    if (rows.empty())
      continue;
    // Switches are added in the order given, and each switch's rows follow in their vector's
    // order.
    part.AddSwitch(FillMarks(text(texts.switchLine), {std::string_view(target.ip)}));
    for (const Row& row : rows)
      part.AddRow(lineOf(row, texts, text));
  }
  // The heading is looked up only here, once per part.
  return part.Under(text(heading));
}

}  // namespace

std::string UnwrittenRowsText(std::span<const SwitchUnwritten> switches,
                              const UnwrittenRowTexts& texts, const TextOf& text) {
  // The withheld part is built first because it stands first in the box.
  std::string box =
      Part(switches, texts.withheldHeading, &SwitchUnwritten::withheld, &WithheldLine, texts, text);
  const std::string notDeleted = Part(switches, texts.notDeletedHeading,
                                      &SwitchUnwritten::notDeleted, &NotDeletedLine, texts, text);
  // The separator is added only between two parts that both have text, so a box holding one kind
  // has no blank lines at either end.
  if (!box.empty() && !notDeleted.empty())
    box += kPartSeparator;
  return box + notDeleted;
}

}  // namespace framework
