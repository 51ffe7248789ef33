/*
 * A report-view list that keeps its rows, columns, styles, colours and image lists in one owned
 * Data object, which the embedded header control also reads and edits through its back pointer.
 * Create makes the window and then the header; column insertion and deletion keep every row's
 * cells in step with the column count; the style, image and colour setters swap in the new value
 * and return the old one.
 */
#include "platform/ui/list_ctrl.h"

#include <algorithm>
#include <utility>

#include "platform/ui/list_ctrl_data.h"

using platform::ui::list_detail::Cell;
using platform::ui::list_detail::Column;
using platform::ui::list_detail::kDefaultColumnWidth;
using platform::ui::list_detail::kNoCheckBox;
using platform::ui::list_detail::Row;

namespace {

// Auto-sizing charges this many pixels per character, plus kCellPadding once per cell; see
// SetColumnWidth.
constexpr int kCharWidth = 7;  // average character width for auto-sizing
constexpr int kCellPadding = 12;

}  // namespace

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::CListCtrl() : data_(std::make_unique<Data>()) {
  // The header resolves its columns through this pointer into data_, which the initializer list
  // has already built.
  header_.list_ = this;
}

CListCtrl::~CListCtrl() {
  if (m_hWnd)
    CWnd::DestroyWindow();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(style, rect, parent, id))
    return FALSE;
  CreateHeader();
  return TRUE;
}

void CListCtrl::CreateHeader() {
  CRect client;
  GetClientRect(&client);
  // The header spans the full client width at the top, headerHeight pixels high.
  header_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), data_->headerHeight), this, 0);
}

void CListCtrl::CopyControlState(const CWnd&) {
  // The source control is not read; the copy only gets its own header window.
  CreateHeader();
}

void CListCtrl::OnDestroy() {
  CWnd::OnDestroy();
}

// ---- columns -------------------------------------------------------------------------

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width, int) {
  if (column < 0)
    return -1;
  Data& d = *data_;
  // A column past the end appends: with 3 columns, InsertColumn(10, ...) lands at and returns 3.
  const int at = std::min(column, static_cast<int>(d.columns.size()));
  const std::size_t cellsBefore = d.CellCount();
  // A negative width gives kDefaultColumnWidth; the header item takes the format's justification
  // bits plus HDF_STRING.
  Column inserted{heading, format, width < 0 ? kDefaultColumnWidth : width};
  inserted.headerFormat = (format & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  d.columns.insert(d.columns.begin() + at, inserted);
  // Rows gain a blank cell at `at` only when the insertion raised the data's cell count, so each
  // row's cells stay matched to that count.
  if (d.CellCount() > cellsBefore) {
    for (Row& row : d.rows)
      row.cells.insert(row.cells.begin() + at, Cell());
  }
  return at;
}

BOOL CListCtrl::DeleteColumn(int column) {
  Data& d = *data_;
  if (column < 0 || column >= static_cast<int>(d.columns.size()))
    return FALSE;
  const std::size_t cellsBefore = d.CellCount();
  d.columns.erase(d.columns.begin() + column);
  // Cells are erased only when the count fell, mirroring InsertColumn.
  if (d.CellCount() < cellsBefore) {
    for (Row& row : d.rows)
      row.cells.erase(row.cells.begin() + column);
  }
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
  const Data& d = *data_;
  if (column < 0 || column >= static_cast<int>(d.columns.size()))
    return 0;
  return d.columns[static_cast<std::size_t>(column)].width;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  Data& d = *data_;
  if (column < 0 || column >= static_cast<int>(d.columns.size()))
    return FALSE;
  Column& target = d.columns[static_cast<std::size_t>(column)];
  // The width is the longest cell text in the column (with USEHEADER, the heading too) times
  // kCharWidth plus kCellPadding: a 6-character heading over shorter cells gives 6*7+12 = 54.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    std::size_t longest = width == LVSCW_AUTOSIZE_USEHEADER ? target.heading.size() : 0;
    for (const Row& row : d.rows)
      longest = std::max(longest, row.cells[static_cast<std::size_t>(column)].text.size());
    width = static_cast<int>(longest) * kCharWidth + kCellPadding;
  }
  target.width = std::max(0, width);
  return TRUE;
}

int CListCtrl::GetColumns() const {
  return static_cast<int>(data_->columns.size());
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  return &header_;
}

void CListCtrl::SetColumnMasked(int column, bool masked) {
  if (column >= 0 && column < GetColumns())
    data_->columns[static_cast<std::size_t>(column)].masked = masked;
}

bool CListCtrl::IsColumnMasked(int column) const {
  return column >= 0 && column < GetColumns() &&
         data_->columns[static_cast<std::size_t>(column)].masked;
}

std::string CListCtrl::GetColumnHeading(int column) const {
  return column >= 0 && column < GetColumns()
             ? data_->columns[static_cast<std::size_t>(column)].heading
             : std::string();
}

int CListCtrl::GetColumnFormat(int column) const {
  return column >= 0 && column < GetColumns()
             ? data_->columns[static_cast<std::size_t>(column)].format
             : LVCFMT_LEFT;
}

// ---- styles, images and colours ---------------------------------------------------------

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  const DWORD previous = std::exchange(data_->exStyle, style);
  // New check-box style gives every row its box.
  if ((style & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES)) {
    for (Row& row : data_->rows) {
      if (row.cells.front().check == kNoCheckBox)
        row.cells.front().check = 0;
    }
  }
  return previous;
}

DWORD CListCtrl::GetExtendedStyle() const {
  return data_->exStyle;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
  // A kind outside LVSIL_NORMAL..LVSIL_STATE stores nothing and returns null.
  if (kind < LVSIL_NORMAL || kind > LVSIL_STATE)
    return nullptr;
  return std::exchange(data_->images[kind], images);
}

CImageList* CListCtrl::GetImageList(int kind) const {
  return kind < LVSIL_NORMAL || kind > LVSIL_STATE ? nullptr : data_->images[kind];
}

COLORREF CListCtrl::SetTextColor(COLORREF colour) {
  return std::exchange(data_->textColour, colour);
}

COLORREF CListCtrl::SetBkColor(COLORREF colour) {
  return std::exchange(data_->backColour, colour);
}

platform::ui::WindowKind CListCtrl::UiKind() const {
  return platform::ui::WindowKind::kListCtrl;
}

namespace platform::ui {

std::string DisplayText(const CListCtrl& list, int item, int subItem) {
  const std::string text = list.GetItemText(item, subItem);
  // Empty text stays empty in a masked column, so a blank cell never shows as filled.
  return list.IsColumnMasked(subItem) && !text.empty() ? std::string(kMaskedText) : text;
}

}  // namespace platform::ui
