/*
 * A header control with no column state of its own: its items are the owning list's columns, read
 * and written through the list_ back pointer, so with no list it has zero items and every item
 * call fails. A left press becomes a column click on the list; the image list is only stored and
 * swapped.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/list_ctrl_data.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

int CHeaderCtrl::GetItemCount() const {
  return list_ ? list_->GetColumns() : 0;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  if (!item || !list_ || index < 0 || index >= GetItemCount())
    return FALSE;
  const auto& column = list_->data_->columns[static_cast<std::size_t>(index)];
  if (item->mask & HDI_WIDTH)
    item->cxy = column.width;
  if (item->mask & HDI_FORMAT)
    item->fmt = column.headerFormat;
  if (item->mask & HDI_IMAGE)
    item->iImage = column.headerImage;
  if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
    // Text is cut to cchTextMax - 1 bytes and always terminated: heading "Port" with cchTextMax 3
    // gives "Po".
    const std::size_t copied =
        std::min(column.heading.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, column.heading.data(), copied);
    item->pszText[copied] = '\0';
  }
  return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
  if (!item || !list_ || index < 0 || index >= GetItemCount())
    return FALSE;
  auto& column = list_->data_->columns[static_cast<std::size_t>(index)];
  if (item->mask & HDI_WIDTH)
    column.width = std::max(0, item->cxy);
  if (item->mask & HDI_FORMAT)
    column.headerFormat = item->fmt;
  if (item->mask & HDI_IMAGE)
    column.headerImage = item->iImage;
  if ((item->mask & HDI_TEXT) && item->pszText)
    column.heading = item->pszText;
  return TRUE;
}

CImageList* CHeaderCtrl::SetImageList(CImageList* images) {
  // Returns the previous image list.
  return std::exchange(images_, images);
}

CImageList* CHeaderCtrl::GetImageList() const {
  return images_;
}

platform::ui::WindowKind CHeaderCtrl::UiKind() const {
  return platform::ui::WindowKind::kHeader;
}

LRESULT CHeaderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN && list_) {
    // ColumnAt maps the press's client x to a column index; the press is consumed and not passed
    // to default handling.
    list_->ColumnClick(list_->data_->ColumnAt(CPoint(lParam).x));
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
