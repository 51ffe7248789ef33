/*
 * Keeps each row's selection, focus and check box, along with the extras of single cells: colours,
 * bold text, enabled rows, combo entries and progress bars. Every change to a row's selection,
 * focus or first-cell check goes through SetRowState. It stores the change and sends
 * LVN_ITEMCHANGED to the parent only when the combined state differs. SetItemState keeps a single
 * focused row, and with LVS_SINGLESEL a single selected row, by clearing the other rows before the
 * target changes, so the parent hears of the losses first. The cell extras are stored without
 * notification.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/list_ctrl.h"
#include "platform/ui/list_ctrl_data.h"
#include "platform/ui/window_state.h"

using platform::ui::list_detail::Cell;
using platform::ui::list_detail::FullState;
using platform::ui::list_detail::kNoCheckBox;
using platform::ui::list_detail::kNoProgress;
using platform::ui::list_detail::Row;
using platform::ui::list_detail::SetRowState;

namespace platform::ui::list_detail {

// Changes row `item` to `state` and `check`, sending LVN_ITEMCHANGED when
// anything changed. The handler may change the list; callers re-check rows.
void SetRowState(CListCtrl& list, CListCtrl::Data& data, int item, UINT state, int check) {
  Row* row = data.RowAt(item);
  if (!row)
    return;
  // Before and after are compared with the check box folded in as a state image, so a check change
  // alone is reported and a call that changes nothing sends nothing.
  const UINT before = FullState(*row);
  // Only the selected and focused bits are stored; any other bits in state are dropped.
  row->state = state & (LVIS_SELECTED | LVIS_FOCUSED);
  row->cells.front().check = check;
  const UINT after = FullState(*row);
  if (before == after)
    return;
  NMLISTVIEW change;
  change.iItem = item;
  change.uOldState = before;
  change.uNewState = after;
  change.uChanged = LVIF_STATE;
  change.lParam = static_cast<LPARAM>(row->data);
  WindowAccess::NotifyParent(list, change, LVN_ITEMCHANGED);
}

}  // namespace platform::ui::list_detail

// ---- selection, focus, check boxes --------------------------------------------------------

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  Data& d = *data_;
  // Item -1 applies the change to every row in turn, each with its own notification.
  if (item == -1) {
    for (int i = 0; i < d.RowCount(); ++i)
      SetItemState(i, state, mask);
    return TRUE;
  }
  const Row* row = d.RowAt(item);
  if (!row)
    return FALSE;
  // Bits outside mask are kept; inside it, only the selected and focused bits are taken from
  // state.
  const UINT wanted = (row->state & ~mask) | (state & mask & (LVIS_SELECTED | LVIS_FOCUSED));
  int check = row->cells.front().check;
  if (mask & LVIS_STATEIMAGEMASK) {
    // The state image index sits from bit 12 up: index 0 removes the box, 1 means unchecked, 2
    // checked, and higher indexes count as checked.
    const UINT image = (state & mask & LVIS_STATEIMAGEMASK) >> 12;
    check = image == 0 ? kNoCheckBox : std::min<int>(static_cast<int>(image) - 1, 1);
  }
  // Single selection and the one focused row: the others give theirs up first.
  const bool selecting = (wanted & LVIS_SELECTED) && !(row->state & LVIS_SELECTED);
  const bool focusing = (wanted & LVIS_FOCUSED) && !(row->state & LVIS_FOCUSED);
  // Example: with row 2 focused, focusing row 5 first takes the focus from row 2, sending its
  // notification, then gives it to row 5.
  if (selecting || focusing) {
    for (int i = 0; i < d.RowCount(); ++i) {
      const Row& other = d.rows[static_cast<std::size_t>(i)];
      UINT drop = 0;
      if (selecting && (GetStyle() & LVS_SINGLESEL))
        drop |= LVIS_SELECTED;
      if (focusing)
        drop |= LVIS_FOCUSED;
      if (i != item && (other.state & drop))
        SetRowState(*this, d, i, other.state & ~drop, other.cells.front().check);
    }
  }
  SetRowState(*this, d, item, wanted, check);
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  const Row* row = data_->RowAt(item);
  return row ? FullState(*row) & mask : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  UINT wanted = 0;
  if (flags & LVNI_SELECTED)
    wanted |= LVIS_SELECTED;
  if (flags & LVNI_FOCUSED)
    wanted |= LVIS_FOCUSED;
  // With both flags a row needs both bits; with neither, wanted is 0 and the row right after start
  // is returned.
  for (int i = std::max(0, start + 1); i < data_->RowCount(); ++i) {
    if ((data_->rows[static_cast<std::size_t>(i)].state & wanted) == wanted)
      return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  return static_cast<UINT>(std::count_if(data_->rows.begin(), data_->rows.end(), [](const Row& r) {
    return (r.state & LVIS_SELECTED) != 0;
  }));
}

// A position is the row index plus one; null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first) + 1);
}

// Returns the row the position names and moves position on to the next selected row: with rows 1
// and 4 selected, positions 2 then 5 yield 1 then 4, leaving null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  const auto index = static_cast<int>(reinterpret_cast<std::uintptr_t>(position)) - 1;
  const int next = GetNextItem(index, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next) + 1);
  return index;
}

BOOL CListCtrl::SetCheck(int item, BOOL checked) {
  const Row* row = data_->RowAt(item);
  if (!row)
    return FALSE;
  // Goes through SetRowState, so the parent hears of a changed check like any other state change.
  SetRowState(*this, *data_, item, row->state, checked ? 1 : 0);
  return TRUE;
}

BOOL CListCtrl::GetCheck(int item) const {
  // Only a checked box counts; no box and an unchecked box both give FALSE.
  return GetCheckbox(item, 0) == 1 ? TRUE : FALSE;
}

int CListCtrl::SetCheckbox(int item, int subItem, int state) {
  // A negative state removes the box, and any state above 1 counts as checked.
  const int check = state < 0 ? kNoCheckBox : std::min(state, 1);
  if (subItem == 0) {
    const Row* row = data_->RowAt(item);
    if (!row)
      return FALSE;
    SetRowState(*this, *data_, item, row->state, check);
    return TRUE;
  }
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  // Boxes in other columns are stored without LVN_ITEMCHANGED.
  cell->check = check;
  return TRUE;
}

int CListCtrl::GetCheckbox(int item, int subItem) const {
  const Cell* cell = data_->CellAt(item, subItem);
  return cell ? cell->check : kNoCheckBox;
}

// ---- cell extras --------------------------------------------------------------------------

BOOL CListCtrl::SetItemColors(int item, int subItem, COLORREF textColour, COLORREF backColour) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  cell->textColour = textColour;
  cell->backColour = backColour;
  return TRUE;
}

BOOL CListCtrl::GetItemColors(int item, int subItem, COLORREF& textColour,
                              COLORREF& backColour) const {
  const Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  textColour = cell->textColour;
  backColour = cell->backColour;
  return TRUE;
}

BOOL CListCtrl::SetBold(int item, int subItem, BOOL bold) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  cell->bold = bold != FALSE;
  return TRUE;
}

BOOL CListCtrl::GetBold(int item, int subItem) const {
  const Cell* cell = data_->CellAt(item, subItem);
  return cell && cell->bold ? TRUE : FALSE;
}

BOOL CListCtrl::SetEnabled(int item, BOOL enabled) {
  Row* row = data_->RowAt(item);
  if (!row)
    return FALSE;
  row->enabled = enabled != FALSE;
  return TRUE;
}

BOOL CListCtrl::GetEnabled(int item) const {
  const Row* row = data_->RowAt(item);
  return row && row->enabled ? TRUE : FALSE;
}

BOOL CListCtrl::SetComboBox(int item, int subItem, BOOL enable,
                            const std::vector<std::string>& entries, int initialIndex) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  cell->hasCombo = enable != FALSE;
  // Turning the combo off clears its entries; an initial index outside the entries leaves the
  // cell's text as it is.
  cell->comboEntries = enable ? entries : std::vector<std::string>();
  if (enable && initialIndex >= 0 && initialIndex < static_cast<int>(entries.size()))
    cell->text = entries[static_cast<std::size_t>(initialIndex)];
  return TRUE;
}

std::vector<std::string> CListCtrl::GetComboEntries(int item, int subItem) const {
  const Cell* cell = data_->CellAt(item, subItem);
  return cell && cell->hasCombo ? cell->comboEntries : std::vector<std::string>();
}

BOOL CListCtrl::SetProgress(int item, int subItem, BOOL showText, const std::string& text) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  // Progress 0 also marks the cell as having a bar, which UpdateProgress and DeleteProgress
  // require; an empty text leaves the cell's text unchanged.
  cell->progress = 0;
  cell->progressShowsText = showText != FALSE;
  if (!text.empty())
    cell->text = text;
  return TRUE;
}

BOOL CListCtrl::UpdateProgress(int item, int subItem, int percent) {
  constexpr int kFull = 100;
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell || cell->progress == kNoProgress)
    return FALSE;
  // Values are held to 0 through 100, so 150 is stored as 100.
  cell->progress = std::clamp(percent, 0, kFull);
  return TRUE;
}

BOOL CListCtrl::DeleteProgress(int item, int subItem) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell || cell->progress == kNoProgress)
    return FALSE;
  cell->progress = kNoProgress;
  return TRUE;
}

int CListCtrl::GetProgress(int item, int subItem) const {
  const Cell* cell = data_->CellAt(item, subItem);
  // -1 means no bar, or no such cell.
  return cell ? cell->progress : kNoProgress;
}
