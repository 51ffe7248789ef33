#include "framework/feature_page/row_editor.h"

#include <utility>

#include "framework/feature_page/choice_cells.h"

namespace framework {
namespace {

constexpr int kFirstEntry = 0;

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
  for (const EditorCombo& combo : controls_.combos)
    ShowCellInChoice(combo.combo, cells_.At(row, combo.column));
  for (const EditorBox& box : controls_.boxes) {
    box.text = cells_.At(row, box.column).text;
    page_.SetDlgItemText(box.id, box.text);
  }
}

void RowEditor::Reset() {
  for (const EditorCombo& combo : controls_.combos)
    combo.combo.SetCurSel(kFirstEntry);
  for (const EditorBox& box : controls_.boxes) {
    box.text.clear();
    page_.SetDlgItemText(box.id, box.text);
  }
}

std::vector<RangeCell> RowEditor::ChosenCells() const {
  std::vector<RangeCell> cells;
  cells.reserve(controls_.combos.size());
  for (const EditorCombo& combo : controls_.combos)
    cells.push_back({.column = combo.column, .text = ChosenEntry(combo.combo)});
  return cells;
}

}  // namespace framework
