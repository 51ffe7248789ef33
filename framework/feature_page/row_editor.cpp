/*
 * Shows the cells of a clicked row in the combos and text boxes a page declares, puts them back
 * when a reading begins, and gathers what they hold for Update. The editor registers with its page
 * when made and leaves when destroyed. It keeps the row shown by its item-data key, so ShownRow
 * finds that row again after rows move, or answers -1 once it is gone. UpdatedCells turns each
 * box's text (through EnteredText) and each combo's chosen entry into RangeCells by column.
 */
#include "framework/feature_page/row_editor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "framework/feature_page/choice_cells.h"
#include "platform/base/decimal_text.h"

namespace framework {
namespace {

// Under kNumber an empty text gives no value, so the column stays as it is; otherwise the leading
// decimal number is written back as text, so "12a" becomes "12" and "abc" becomes "0".
std::optional<std::string> EnteredText(const EditorBox& box) {
  switch (box.entry) {
    case BoxEntry::kAsTyped:
      return box.text;
    case BoxEntry::kNumber:
      if (box.text.empty())
        return std::nullopt;
      return std::to_string(platform::DecimalPrefixValue(box.text));
  }
  return std::nullopt;
}

}  // namespace

RowEditor::RowEditor(CFeatureApplyPage& page, const ListCells& cells, EditorControls controls)
    : page_(page), cells_(cells), controls_(std::move(controls)) {
  page_.AddEditor(*this);
}

RowEditor::~RowEditor() {
  page_.RemoveEditor(*this);
}

void RowEditor::Declare(EditorControls controls) {
  controls_ = std::move(controls);
}

void RowEditor::ShowRow(int row) {
  // The row is kept by key, not by index, so a later sort or removal does not point the editor at
  // another row.
  shownKey_ = cells_.KeyOf(row);
  for (const EditorCombo& combo : controls_.combos)
    ShowCellInChoice(combo.combo, cells_.At(row, combo.column));
  // A value not read or not named shows empty in a box too, never as the
  // list's "Other".
  for (const EditorBox& box : controls_.boxes) {
    box.text = ShownText(cells_.At(row, box.column));
    page_.SetDlgItemText(box.id, box.text);
  }
}

void RowEditor::Reset() {
  // Zero is the key for no row, so ShownRow answers -1 until ShowRow is called again.
  shownKey_ = 0;
  for (const EditorCombo& combo : controls_.combos)
    ChooseFirstEntry(combo.combo);
  for (const EditorBox& box : controls_.boxes) {
    box.text.clear();
    page_.SetDlgItemText(box.id, box.text);
  }
}

void RowEditor::Enable(bool enable) {
  for (const EditorCombo& combo : controls_.combos)
    combo.combo.EnableWindow(enable ? TRUE : FALSE);
  for (const EditorBox& box : controls_.boxes) {
    if (CWnd* control = page_.GetDlgItem(box.id))
      control->EnableWindow(enable ? TRUE : FALSE);
  }
}

void RowEditor::ShowArrivedEntries(CComboBox& combo) {
  // Matched by address: the argument must be the very combo the editor declares, not merely an
  // equal one.
  const auto declared = std::ranges::find_if(
      controls_.combos, [&](const EditorCombo& each) { return &each.combo == &combo; });
  if (declared == controls_.combos.end())
    return;
  // With no row shown, nullopt is passed, and the combo falls back to its first entry.
  const int row = ShownRow();
  framework::ShowArrivedEntries(
      combo, row < 0 ? std::nullopt : std::optional(cells_.At(row, declared->column)));
}

int RowEditor::ShownRow() const {
  return shownKey_ == 0 ? -1 : cells_.RowOf(shownKey_);
}

std::vector<RangeCell> RowEditor::UpdatedCells() const {
  std::vector<RangeCell> cells;
  cells.reserve(controls_.combos.size() + controls_.boxes.size());
  for (const EditorBox& box : controls_.boxes)
    cells.push_back({.column = box.column, .text = EnteredText(box)});
  for (const EditorCombo& combo : controls_.combos)
    cells.push_back({.column = combo.column, .text = ChosenEntry(combo.combo)});
  return cells;
}

}  // namespace framework
