#include <algorithm>

#include "platform/ui/list_ctrl.h"
#include "platform/ui/list_ctrl_data.h"

using platform::ui::list_detail::Cell;
using platform::ui::list_detail::kNoCheckBox;
using platform::ui::list_detail::Row;
using platform::ui::list_detail::SetRowState;

void CListCtrl::OnPress(UINT message, WPARAM keys, CPoint point) {
  Data& d = *data_;
  SetFocus();
  if (point.y < d.headerHeight) {
    ColumnClick(d.ColumnAt(point.x));
    return;
  }
  LVHITTESTINFO info;
  info.pt = point;
  const int item = SubItemHitTest(&info);
  const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
  const bool doubled = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  if (!doubled) {
    if (item < 0) {
      SetItemState(-1, 0, LVIS_SELECTED);
    } else if (d.rows[static_cast<std::size_t>(item)].enabled) {
      const Row& row = d.rows[static_cast<std::size_t>(item)];
      // The list's own check box: a left press anywhere in a column-0 cell
      // that is only a check box; in one that shows a text beside its box
      // (a row's label), a press on the box itself.
      const Cell& first = row.cells.front();
      if (left && info.iSubItem == 0 && first.check != kNoCheckBox &&
          (first.text.empty() || (info.flags & LVHT_ONITEMSTATEICON)))
        SetRowState(*this, d, item, row.state, row.cells.front().check == 1 ? 0 : 1);
      SelectByPress(item, keys);
    }
  }
  NMITEMACTIVATE click;
  click.iItem = item;
  click.iSubItem = item < 0 ? 0 : info.iSubItem;
  click.ptAction = point;
  const UINT code = left ? (doubled ? NM_DBLCLK : NM_CLICK) : (doubled ? NM_RDBLCLK : NM_RCLICK);
  NotifyParent(click, code);
}

// As list views do: a plain press selects the row alone; with Control it adds
// or removes the row; with Shift it selects the rows from the focused one to
// it. A single-selection list always selects the row alone.
void CListCtrl::SelectByPress(int item, WPARAM keys) {
  const bool multiple = !(GetStyle() & LVS_SINGLESEL);
  if (multiple && (keys & MK_CONTROL)) {
    const UINT selected = GetItemState(item, LVIS_SELECTED) ^ LVIS_SELECTED;
    SetItemState(item, selected | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  const int anchor = GetNextItem(-1, LVNI_FOCUSED);
  const bool range = multiple && (keys & MK_SHIFT) && anchor >= 0;
  const int first = range ? std::min(anchor, item) : item;
  const int last = range ? std::max(anchor, item) : item;
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i < first || i > last)
      SetItemState(i, 0, LVIS_SELECTED);
  }
  for (int i = first; i <= last; ++i)
    SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  if (!range)
    SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
}

void CListCtrl::ColumnClick(int column) {
  if (column < 0)
    return;
  NMLISTVIEW click;
  click.iItem = -1;
  click.iSubItem = column;
  NotifyParent(click, LVN_COLUMNCLICK);
}

void CListCtrl::OnKey(UINT virtualKey) {
  NMLVKEYDOWN key;
  key.wVKey = static_cast<WORD>(virtualKey);
  // The space bar acts on the row with the focus frame: it becomes the
  // selected row before the page hears the key (the frame alone, as Tab
  // leaves it, selects nothing), as a press on it would.
  if (virtualKey == VK_SPACE) {
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0 && data_->rows[static_cast<std::size_t>(focused)].enabled)
      SelectByPress(focused, 0);
  }
  NotifyParent(key, LVN_KEYDOWN);
  if (virtualKey == VK_SPACE) {
    ToggleFocusedCheck();
    return;
  }
  if (virtualKey != VK_UP && virtualKey != VK_DOWN)
    return;
  const int count = GetItemCount();
  if (count == 0)
    return;
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  int target = 0;
  if (focused >= 0)
    target = std::clamp(focused + (virtualKey == VK_DOWN ? 1 : -1), 0, count - 1);
  SelectByPress(target, 0);
  EnsureVisible(target, FALSE);
}

// A list with the check box style toggles its focused row's check, as list
// views do; the XListCtrl check boxes of other lists are the page's to toggle.
void CListCtrl::ToggleFocusedCheck() {
  Data& d = *data_;
  if (!(d.exStyle & LVS_EX_CHECKBOXES))
    return;
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (focused < 0)
    return;
  const Row& row = d.rows[static_cast<std::size_t>(focused)];
  if (row.enabled && row.cells.front().check != kNoCheckBox)
    SetRowState(*this, d, focused, row.state, row.cells.front().check == 1 ? 0 : 1);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      OnPress(message, wParam, CPoint(lParam));
      return 0;
    case WM_KEYDOWN:
      OnKey(static_cast<UINT>(wParam));
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
