/*
 * Turns a row's read values into cells and maps what a control shows back to a cell. ReadCell
 * decides read or not read, and ReadTextCell and NamedCell change only the shown text of a read
 * cell. ShownText and TakenCell decide whether a cell stays as read or becomes the person's set
 * value.
 */
#include "framework/switch_access/read_cells.h"

#include <utility>

#include "framework/switch_access/table_readers.h"

namespace framework {

Cell ReadCell(const WalkRow& values, std::size_t index) {
  // A value the row lacks, or holds of another kind, gives the default cell: empty text, kNotRead,
  // no bytes.
  if (!values.IsRead(index))
    return {};
  return {.text = values[index], .state = CellState::kRead, .asRead = std::nullopt};
}

Cell ReadTextCell(const WalkRow& values, std::size_t index) {
  Cell cell = ReadCell(values, index);
  if (!cell.IsRead())
    return cell;
  std::string shown = TextAt(values, index);
  // Only a text the shown one is not all of keeps its bytes beside it.
  if (shown != cell.text)
    cell.asRead = std::exchange(cell.text, std::move(shown));
  return cell;
}

Cell NamedCell(const WalkRow& values, std::size_t index, std::span<const CellName> names,
               std::string_view unnamedText) {
  Cell cell = ReadCell(values, index);
  if (!cell.IsRead())
    return cell;
  for (const CellName& name : names) {
    // The first entry with a matching value wins, so a later duplicate value is never shown.
    if (name.value == cell.text)
      return {.text = std::string(name.text), .state = CellState::kRead, .asRead = std::nullopt};
  }
  // A state the page cannot name is the switch's own: shown, never sent.
  return {.text = std::string(unnamedText), .state = CellState::kUnnamed, .asRead = std::nullopt};
}

std::optional<std::string_view> ValueOfName(std::span<const CellName> names,
                                            std::string_view text) {
  for (const CellName& name : names) {
    if (name.text == text)
      return name.value;
  }
  return std::nullopt;
}

Cell SetCell(std::string text) {
  return {.text = std::move(text), .state = CellState::kSet, .asRead = std::nullopt};
}

std::string_view ShownText(const Cell& cell) {
  return cell.IsSendable() ? std::string_view(cell.text) : std::string_view();
}

Cell TakenCell(const Cell& before, std::string shown) {
  // A not-read or unnamed cell shows empty, so it stays unsent while the control stays empty.
  if (shown == ShownText(before))
    return before;
  Cell taken = SetCell(std::move(shown));
  // The kept bytes give a changed port map its read width, and Octets ignores them for kSet, so
  // the new text is sent.
  taken.asRead = before.asRead;
  return taken;
}

}  // namespace framework
