/*
 * Adds, removes, reads and reorders the rows of the list in the shared list data, each row holding
 * one cell per column, or one cell when there are no columns. The basic InsertItem creates the row
 * and its cells, and the other overloads build on it. The LVITEM forms copy only the fields their
 * mask names, passing state through SetItemState so changes are announced. SortItems orders rows
 * through the caller's comparison and moves them only after it has finished.
 */
#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/ui/front_end.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/list_ctrl_data.h"
#include "platform/ui/text_compare.h"

using platform::ui::list_detail::Cell;
using platform::ui::list_detail::FullState;
using platform::ui::list_detail::Row;

// ---- rows ------------------------------------------------------------------------------

int CListCtrl::InsertItem(int item, const std::string& text) {
  if (item < 0)
    return -1;
  Data& d = *data_;
  // An index past the end appends: with 3 rows, InsertItem(10, ...) returns 3, and the returned
  // index, not the requested one, is where the row went.
  const int at = std::min(item, static_cast<int>(d.rows.size()));
  Row row;
  row.cells.resize(d.CellCount());
  row.cells.front().text = text;
  // With the check-box style each new row starts with an unchecked box in its first cell; without
  // it the row has no box.
  if (d.exStyle & LVS_EX_CHECKBOXES)
    row.cells.front().check = 0;
  d.rows.insert(d.rows.begin() + at, std::move(row));
  return at;
}

int CListCtrl::InsertItem(int item, const std::string& text, int image) {
  const int at = InsertItem(item, text);
  if (at >= 0)
    data_->rows[static_cast<std::size_t>(at)].image = image;
  return at;
}

int CListCtrl::InsertItem(int item, const std::string& text, COLORREF textColour,
                          COLORREF backColour) {
  const int at = InsertItem(item, text);
  if (at >= 0) {
    for (Cell& cell : data_->rows[static_cast<std::size_t>(at)].cells) {
      cell.textColour = textColour;
      cell.backColour = backColour;
    }
  }
  return at;
}

int CListCtrl::InsertItem(const LVITEM* item) {
  if (!item)
    return -1;
  const int at =
      InsertItem(item->iItem, (item->mask & LVIF_TEXT) && item->pszText ? std::string(item->pszText)
                                                                        : std::string());
  if (at < 0)
    return at;
  Row& row = data_->rows[static_cast<std::size_t>(at)];
  if (item->mask & LVIF_PARAM)
    row.data = static_cast<DWORD_PTR>(item->lParam);
  if (item->mask & LVIF_IMAGE)
    row.image = item->iImage;
  // State goes through SetItemState, so the single focused row and single selection are kept and
  // LVN_ITEMCHANGED can be sent during insertion.
  if (item->mask & LVIF_STATE)
    SetItemState(at, item->state, item->stateMask);
  return at;
}

BOOL CListCtrl::DeleteItem(int item) {
  Data& d = *data_;
  if (!d.ValidRow(item))
    return FALSE;
  d.rows.erase(d.rows.begin() + item);
  // Keeps the scroll index within the remaining rows: 3 rows scrolled to 2, after one is deleted,
  // scroll to 1; an empty list scrolls to 0.
  d.top = std::clamp(d.top, 0, std::max(0, static_cast<int>(d.rows.size()) - 1));
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  data_->rows.clear();
  data_->top = 0;
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  return data_->RowCount();
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  cell->text = text;
  platform::ui::NoteDrawnChange();
  return TRUE;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text, COLORREF textColour,
                            COLORREF backColour) {
  return SetItemText(item, subItem, text) && SetItemColors(item, subItem, textColour, backColour);
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
  const Cell* cell = data_->CellAt(item, subItem);
  return cell ? cell->text : std::string();
}

int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int length) const {
  if (!buffer || length <= 0)
    return 0;
  const std::string text = GetItemText(item, subItem);
  // Copies at most length - 1 bytes and always terminates: length 4 and text "abcdef" leave "abc"
  // and return 3.
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  if (!item || !data_->CellAt(item->iItem, item->iSubItem))
    return FALSE;
  // Text goes to the named cell, while item data, image and state belong to the whole row whatever
  // iSubItem is.
  if ((item->mask & LVIF_TEXT) && item->pszText)
    SetItemText(item->iItem, item->iSubItem, item->pszText);
  Row& row = data_->rows[static_cast<std::size_t>(item->iItem)];
  if (item->mask & LVIF_PARAM)
    row.data = static_cast<DWORD_PTR>(item->lParam);
  if (item->mask & LVIF_IMAGE)
    row.image = item->iImage;
  if (item->mask & LVIF_STATE)
    SetItemState(item->iItem, item->state, item->stateMask);
  return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
  if (!item || !data_->CellAt(item->iItem, item->iSubItem))
    return FALSE;
  if (item->mask & LVIF_TEXT)
    GetItemText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
  const Row& row = data_->rows[static_cast<std::size_t>(item->iItem)];
  if (item->mask & LVIF_PARAM)
    item->lParam = static_cast<LPARAM>(row.data);
  if (item->mask & LVIF_IMAGE)
    item->iImage = row.image;
  // The state includes the check box as state image bits, as FullState builds it.
  if (item->mask & LVIF_STATE)
    item->state = FullState(row) & item->stateMask;
  return TRUE;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  Row* row = data_->RowAt(item);
  if (!row)
    return FALSE;
  row->data = data;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  const Row* row = data_->RowAt(item);
  return row ? row->data : 0;
}

int CListCtrl::FindItem(const LVFINDINFO* find, int start) const {
  if (!find)
    return -1;
  // The search begins after start, so -1 searches from row 0; a match on item data is tested
  // before a case-insensitive match on the first cell's text.
  for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
    const Row& row = data_->rows[static_cast<std::size_t>(i)];
    if ((find->flags & LVFI_PARAM) && row.data == static_cast<DWORD_PTR>(find->lParam))
      return i;
    if ((find->flags & LVFI_STRING) && find->psz &&
        platform::ui::EqualsIgnoringCase(row.cells.front().text, find->psz)) {
      return i;
    }
  }
  return -1;
}

// ---- order ---------------------------------------------------------------------------------

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData) {
  if (!compare)
    return FALSE;
  // The rows stay where they are while the comparison runs (it may look rows
  // up by their item data); a merge sort of row numbers of our own is stable
  // and safe whatever the comparison answers.
  std::vector<Row>& rows = data_->rows;
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<std::size_t> buffer(order.size());
  // Ties count as in order, so equal rows keep their original order and the sort stays stable.
  const auto before = [&](std::size_t a, std::size_t b) {
    return compare(static_cast<LPARAM>(rows[a].data), static_cast<LPARAM>(rows[b].data),
                   static_cast<LPARAM>(sortData)) <= 0;
  };
  // Bottom-up passes merge runs of width 1, 2, 4 and so on; with 5 rows the passes merge pairs,
  // then runs of two, then the first four with the fifth. Each pass fills every slot of buffer, so
  // swapping makes it the next order.
  for (std::size_t width = 1; width < order.size(); width *= 2) {
    for (std::size_t left = 0; left < order.size(); left += 2 * width) {
      const std::size_t mid = std::min(left + width, order.size());
      const std::size_t right = std::min(left + 2 * width, order.size());
      std::size_t i = left;
      std::size_t j = mid;
      std::size_t out = left;
      while (i < mid && j < right)
        buffer[out++] = before(order[i], order[j]) ? order[i++] : order[j++];
      while (i < mid)
        buffer[out++] = order[i++];
      while (j < right)
        buffer[out++] = order[j++];
    }
    order.swap(buffer);
  }
  std::vector<Row> sorted;
  sorted.reserve(rows.size());
  // Only now are the rows moved, in the order found.
  for (std::size_t index : order)
    sorted.push_back(std::move(rows[index]));
  rows = std::move(sorted);
  return TRUE;
}
