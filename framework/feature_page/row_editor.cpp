#include "framework/feature_page/row_editor.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/feature_page/choice_cells.h"
#include "platform/base/decimal_text.h"

namespace framework {
namespace {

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
  for (const EditorCombo& combo : controls_.combos)
    ShowCellInChoice(combo.combo, cells_.At(row, combo.column));
  for (const EditorBox& box : controls_.boxes) {
    box.text = cells_.At(row, box.column).text;
    page_.SetDlgItemText(box.id, box.text);
  }
}

void RowEditor::Reset() {
  for (const EditorCombo& combo : controls_.combos)
    ChooseFirstEntry(combo.combo);
  for (const EditorBox& box : controls_.boxes) {
    box.text.clear();
    page_.SetDlgItemText(box.id, box.text);
  }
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
