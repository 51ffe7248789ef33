// The source-port range of a feature page: the port list (one row per port,
// the port number as decimal text in column 0) and the From and To
// drop-down lists of port numbers beside it. A click on the port list sets
// the range, the two lists keep From <= To, and Update gives the rows of the
// range new settings. A clicked row shows its settings in the page's row
// editor (row_editor.h; CPortRangePage binds the two).
//
// UI thread. The functions only read and change the controls they are given.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/feature_page/list_cells.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace framework {

// The port list's column with the port number.
inline constexpr int kPortColumnPort = 0;

// The selected rows of `list`, top to bottom.
[[nodiscard]] std::vector<int> SelectedRows(const CListCtrl& list);

// A click on the port list sets the range from the selected rows: one row
// selects the first entry of From that begins with its port (not
// case-sensitive) and the entry at the same position in To; rows next to
// each other select the first row's port in From and the last row's in To;
// rows apart leave both lists without selection. Returns the selected rows
// (none: nothing changed).
std::vector<int> SelectRangeOfRows(const CListCtrl& ports, CComboBox& from, CComboBox& to);

// From was chosen: To moves to it when it stands before it.
void ToFollowsFrom(const CComboBox& from, CComboBox& to);
// To was chosen: From moves to it when it stands after it.
void FromFollowsTo(CComboBox& from, const CComboBox& to);

// Both lists hold "1" to `count` (nothing for 0 or less).
void FillPortNumbers(CComboBox& from, CComboBox& to, int count);

// Empties the port list and both lists of port numbers.
void ClearPortRange(CListCtrl& ports, CComboBox& from, CComboBox& to);

// One cell that Update gives every row of the range: the text of the
// column's control; nothing when the control shows no entry (a combo with
// no entry chosen: choice_cells.h, ChosenEntry), and then the rows keep that column as it
// is.
struct RangeCell {
  int column;
  std::optional<std::string> text;
};

// Update: every row of RowsOfRange(ports, from, to) takes each of `cells`
// that has a text (ListCells::Take: a text other than the one the cell
// shows is the person's). Returns those rows.
std::vector<int> SetCellsOfRange(CListCtrl& ports, ListCells& kept, const CComboBox& from,
                                 const CComboBox& to, std::span<const RangeCell> cells);

// The rows of the range: every row whose port text is the decimal text of a
// number from the decimal value of From's text to that of To's. From above To
// gives none.
[[nodiscard]] std::vector<int> RowsOfRange(const CListCtrl& ports, const CComboBox& from,
                                           const CComboBox& to);

}  // namespace framework
