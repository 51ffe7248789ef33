// Cells a page shows as a choice (the entries of a drop-down list, a group
// of radio buttons: its globals, and the settings of a clicked list row)
// from a cell (read_cells.h), and takes back from what the control shows. A
// cell not read, or one the page cannot name, shows no entry: nothing
// chosen, and nothing sent or changed until the person chooses.
//
// UI thread. The functions only read and change the controls they are given.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/read_cells.h"
#include "platform/ui/controls.h"
#include "platform/ui/wnd.h"

namespace framework {

// `combo` selects the first entry whose whole text is ShownText(cell), case
// and all (a switch's name "Staff" is not its name "staff"); no entry when
// there is none. The one way a page shows a cell in a combo: a global, or a
// clicked row's cell (ListCells::At).
void ShowCellInChoice(CComboBox& combo, const Cell& cell);
// The entries of `combo` have all arrived (the reader that lists them has
// ended), later than what it stands for may have: an entry it shows stays
// (the person chose it); without one it shows `value` as ShowCellInChoice
// does (no entry where none is its text), or, with no value (it stands for
// nothing yet), its first entry. The one rule of what a combo whose entries
// arrive late shows once they are in: a row editor's
// (RowEditor::ShowArrivedEntries) and a page's global alike.
void ShowArrivedEntries(CComboBox& combo, const std::optional<Cell>& value);
// `combo` on its first entry; no entry while it has none. What a choice
// shows before a row or a value of the switch was shown in it.
void ChooseFirstEntry(CComboBox& combo);
// The text of `combo`'s chosen entry; nothing without one (what Update
// takes of a combo: port_range.h, RangeCell).
[[nodiscard]] std::optional<std::string> ChosenEntry(const CComboBox& combo);
// TakenCell of what `combo` shows now: its selected entry's text, nothing
// without a selection.
[[nodiscard]] Cell TakeChoice(const CComboBox& combo, const Cell& before);

// One radio button of a group: its control id and the text it stands for.
struct RadioChoice {
  int id;
  std::string_view text;
};

// Checks the radio button of `radios` that stands for ShownText(cell) and
// unchecks the others (all of them when none does).
void ShowCellInRadios(CWnd& dialog, std::span<const RadioChoice> radios, const Cell& cell);
// TakenCell of the text of the checked radio button of `radios` (nothing
// when none is checked).
[[nodiscard]] Cell TakeRadios(const CWnd& dialog, std::span<const RadioChoice> radios,
                              const Cell& before);

}  // namespace framework
