/*
 * Translates between client-area pixels and the rows and columns of the list, using the shared
 * list data. The header strip takes the top headerHeight pixels, and rows below it are rowHeight
 * tall, starting from the scroll index top. Columns lie side by side from x = 0 by their widths.
 * Hit tests, item rectangles and scrolling all read these same values, so SetRowHeight and
 * SetHeaderHeight change every answer here at once.
 */
#include <algorithm>

#include "platform/ui/list_ctrl.h"
#include "platform/ui/list_ctrl_data.h"

using platform::ui::list_detail::kNoCheckBox;

namespace {

constexpr int kIconWidth = 16;  // the check box (or image) at the start of column 0

}  // namespace

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info) const {
  if (!info)
    return -1;
  const Data& d = *data_;
  // Example: with header 20, row height 16 and top 0, y = 50 gives row (50 - 20) / 16 = 1.
  const int item = d.RowAtY(info->pt.y);
  const int column = d.ColumnAt(info->pt.x);
  if (item < 0 || column < 0) {
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  info->iItem = item;
  info->iSubItem = column;
  // A press counts as on the check box only in column 0, within its first 16 pixels, and only for
  // a row whose first cell has a box.
  const bool onBox = column == 0 && info->pt.x < kIconWidth &&
                     d.rows[static_cast<std::size_t>(item)].cells.front().check != kNoCheckBox;
  info->flags = onBox ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
  return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  if (!info)
    return -1;
  // The sub-item test works on a copy, so the caller gets only the row-level answer, with iSubItem
  // reported as 0 whatever column was hit.
  LVHITTESTINFO probe = *info;
  SubItemHitTest(&probe);
  // In report view a row answers beyond its first column only with full-row selection.
  const bool counts =
      probe.iItem >= 0 && (probe.iSubItem == 0 || (data_->exStyle & LVS_EX_FULLROWSELECT));
  info->iItem = counts ? probe.iItem : -1;
  info->iSubItem = 0;
  info->flags = counts ? probe.flags : LVHT_NOWHERE;
  return info->iItem;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int item = HitTest(&info);
  if (flags)
    *flags = info.flags;
  return item;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
  const Data& d = *data_;
  if (!d.ValidRow(item) || subItem < 0 || subItem >= static_cast<int>(d.CellCount()))
    return FALSE;
  // Rectangles follow the scroll position: item 5 with top 3 starts at 20 + 2 * 16 = 52, and rows
  // above top get y values above the header.
  const int top = d.headerHeight + (item - d.top) * d.rowHeight;
  if (subItem == 0 && code == LVIR_BOUNDS) {
    rect = CRect(0, top, d.TotalWidth(), top + d.rowHeight);
    return TRUE;
  }
  const int left = d.ColumnLeft(subItem);
  const int width = d.columns.empty() ? 0 : d.columns[static_cast<std::size_t>(subItem)].width;
  rect = CRect(left, top, left + width, top + d.rowHeight);
  if (code == LVIR_ICON)
    rect.right = rect.left + kIconWidth;
  return TRUE;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (!rect)
    return FALSE;
  CRect found;
  if (!GetSubItemRect(item, 0, static_cast<int>(code), found))
    return FALSE;
  *rect = found;
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  return data_->top;
}

int CListCtrl::GetCountPerPage() const {
  CRect client;
  GetClientRect(&client);
  const int height = client.Height() - data_->headerHeight;
  // A page holds at least one row, even when the client area is no taller than the header; client
  // 200, header 20 and row 16 give 180 / 16 = 11.
  return std::max(1, height / std::max(1, data_->rowHeight));
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
  Data& d = *data_;
  if (!d.ValidRow(item))
    return FALSE;
  const int perPage = GetCountPerPage();
  // Scrolls as little as needed: with top 0 and 11 rows a page, item 20 sets top to 10, making it
  // the last visible row.
  if (item < d.top)
    d.top = item;
  else if (item >= d.top + perPage)
    d.top = item - perPage + 1;
  return TRUE;
}

void CListCtrl::SetRowHeight(int pixels) {
  // Held at 1 or more; RowAtY treats a height of 0 or less as no rows at all.
  data_->rowHeight = std::max(1, pixels);
}

int CListCtrl::RowHeight() const {
  return data_->rowHeight;
}

void CListCtrl::SetHeaderHeight(int pixels) {
  data_->headerHeight = std::max(0, pixels);
}

int CListCtrl::HeaderHeight() const {
  return data_->headerHeight;
}
