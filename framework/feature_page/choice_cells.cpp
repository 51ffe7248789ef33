/*
 * Moves a cell between the page's choice controls and the cell model: the Show functions select
 * the entry or radio whose text equals ShownText(cell), and the Take functions pass the control's
 * text to TakenCell along with the earlier cell.
 */
#include "framework/feature_page/choice_cells.h"

#include <string>

namespace framework {
namespace {

constexpr int kNoEntry = -1;
constexpr int kFirstEntry = 0;

}  // namespace

void ShowCellInChoice(CComboBox& combo, const Cell& cell) {
  const std::string_view shown = ShownText(cell);
  // An empty shown text clears the selection instead of being searched for.
  combo.SetCurSel(shown.empty() ? kNoEntry : combo.FindStringMatchingCase(-1, shown));
}

void ShowArrivedEntries(CComboBox& combo, const std::optional<Cell>& value) {
  // A selection already present is kept.
  if (combo.GetCurSel() != kNoEntry)
    return;
  if (value)
    ShowCellInChoice(combo, *value);
  else
    ChooseFirstEntry(combo);
}

void ChooseFirstEntry(CComboBox& combo) {
  // A list without entries takes no selection.
  combo.SetCurSel(kFirstEntry);
}

std::optional<std::string> ChosenEntry(const CComboBox& combo) {
  const int selected = combo.GetCurSel();
  std::string chosen;
  if (selected == kNoEntry || combo.GetLBText(selected, chosen) == CB_ERR)
    return std::nullopt;
  return chosen;
}

Cell TakeChoice(const CComboBox& combo, const Cell& before) {
  return TakenCell(before, ChosenEntry(combo).value_or(std::string()));
}

void ShowCellInRadios(CWnd& dialog, std::span<const RadioChoice> radios, const Cell& cell) {
  const std::string_view shown = ShownText(cell);
  // An empty shown text unchecks every radio, even one whose own text is empty.
  for (const RadioChoice& radio : radios)
    dialog.CheckDlgButton(radio.id,
                          !shown.empty() && radio.text == shown ? BST_CHECKED : BST_UNCHECKED);
}

Cell TakeRadios(const CWnd& dialog, std::span<const RadioChoice> radios, const Cell& before) {
  // The first checked radio in the order of `radios` wins; none checked gives TakenCell of an
  // empty text.
  for (const RadioChoice& radio : radios) {
    if (dialog.IsDlgButtonChecked(radio.id) == BST_CHECKED)
      return TakenCell(before, std::string(radio.text));
  }
  return TakenCell(before, {});
}

}  // namespace framework
