#include "platform/ui/list_ctrl.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "platform/ui/text_compare.h"
#include "platform/ui/window_state.h"

using platform::ui::WindowAccess;

namespace {

constexpr int kDefaultRowHeight = 16;
constexpr int kDefaultHeaderHeight = 20;
constexpr int kDefaultColumnWidth = 60;
constexpr int kCharWidth = 7;  // average character width for auto-sizing
constexpr int kCellPadding = 12;
constexpr int kIconWidth = 16;
constexpr int kNoCheckBox = -1;
constexpr int kNoProgress = -1;

struct Cell {
  std::string text;
  int check = kNoCheckBox;
  COLORREF textColour = CLR_DEFAULT;
  COLORREF backColour = CLR_DEFAULT;
  bool bold = false;
  bool hasCombo = false;
  std::vector<std::string> comboEntries;
  int progress = kNoProgress;
  bool progressShowsText = false;
};

struct Row {
  std::vector<Cell> cells;
  DWORD_PTR data = 0;
  UINT state = 0;  // LVIS_SELECTED | LVIS_FOCUSED
  int image = 0;
  bool enabled = true;
};

struct Column {
  std::string heading;
  int format = LVCFMT_LEFT;
  int width = kDefaultColumnWidth;
  bool masked = false;
  int headerFormat = HDF_LEFT | HDF_STRING;
  int headerImage = 0;
};

}  // namespace

struct CListCtrl::Data {
  std::vector<Column> columns;
  std::vector<Row> rows;
  int rowHeight = kDefaultRowHeight;
  int headerHeight = kDefaultHeaderHeight;
  int top = 0;
  DWORD exStyle = 0;
  CImageList* images[3] = {};
  COLORREF textColour = CLR_DEFAULT;
  COLORREF backColour = CLR_DEFAULT;

  std::size_t CellCount() const { return std::max<std::size_t>(1, columns.size()); }
  bool ValidRow(int item) const { return item >= 0 && item < static_cast<int>(rows.size()); }
  Row* RowAt(int item) { return ValidRow(item) ? &rows[static_cast<std::size_t>(item)] : nullptr; }
  const Row* RowAt(int item) const {
    return ValidRow(item) ? &rows[static_cast<std::size_t>(item)] : nullptr;
  }
  Cell* CellAt(int item, int subItem) {
    Row* row = RowAt(item);
    if (!row || subItem < 0 || static_cast<std::size_t>(subItem) >= row->cells.size())
      return nullptr;
    return &row->cells[static_cast<std::size_t>(subItem)];
  }
  const Cell* CellAt(int item, int subItem) const {
    return const_cast<Data*>(this)->CellAt(item, subItem);
  }
  int ColumnLeft(int column) const {
    int left = 0;
    for (int c = 0; c < column && c < static_cast<int>(columns.size()); ++c)
      left += columns[static_cast<std::size_t>(c)].width;
    return left;
  }
  int TotalWidth() const { return ColumnLeft(static_cast<int>(columns.size())); }
  // The column under `x`; -1 outside all columns.
  int ColumnAt(int x) const {
    int left = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (x >= left && x < left + columns[c].width)
        return static_cast<int>(c);
      left += columns[c].width;
    }
    return -1;
  }
  // The row under `y` (below the header); -1 when none.
  int RowAtY(int y) const {
    if (y < headerHeight || rowHeight <= 0)
      return -1;
    const int item = top + (y - headerHeight) / rowHeight;
    return ValidRow(item) ? item : -1;
  }
};

namespace {

UINT FullState(const Row& row) {
  const int check = row.cells.front().check;
  return row.state |
         (check == kNoCheckBox ? 0 : INDEXTOSTATEIMAGEMASK(static_cast<UINT>(check) + 1));
}

}  // namespace

// Changes row `item` to `state` and `check`, sending LVN_ITEMCHANGED when
// anything changed. The handler may change the list; callers re-check rows.
static void SetRowState(CListCtrl& list, CListCtrl::Data& data, int item, UINT state, int check) {
  Row* row = data.RowAt(item);
  if (!row)
    return;
  const UINT before = FullState(*row);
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

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::CListCtrl() : data_(std::make_unique<Data>()) {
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
  header_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), data_->headerHeight), this, 0);
}

void CListCtrl::CopyControlState(const CWnd&) {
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
  const int at = std::min(column, static_cast<int>(d.columns.size()));
  const std::size_t cellsBefore = d.CellCount();
  d.columns.insert(d.columns.begin() + at,
                   Column{heading, format, width < 0 ? kDefaultColumnWidth : width});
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

// ---- rows ------------------------------------------------------------------------------

int CListCtrl::InsertItem(int item, const std::string& text) {
  if (item < 0)
    return -1;
  Data& d = *data_;
  const int at = std::min(item, static_cast<int>(d.rows.size()));
  Row row;
  row.cells.resize(d.CellCount());
  row.cells.front().text = text;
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
  if (item->mask & LVIF_STATE)
    SetItemState(at, item->state, item->stateMask);
  return at;
}

BOOL CListCtrl::DeleteItem(int item) {
  Data& d = *data_;
  if (!d.ValidRow(item))
    return FALSE;
  d.rows.erase(d.rows.begin() + item);
  d.top = std::clamp(d.top, 0, std::max(0, static_cast<int>(d.rows.size()) - 1));
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  data_->rows.clear();
  data_->top = 0;
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  return static_cast<int>(data_->rows.size());
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text) {
  Cell* cell = data_->CellAt(item, subItem);
  if (!cell)
    return FALSE;
  cell->text = text;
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
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  if (!item || !data_->CellAt(item->iItem, item->iSubItem))
    return FALSE;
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

// ---- selection, focus, check boxes --------------------------------------------------------

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  Data& d = *data_;
  if (item == -1) {
    for (int i = 0; i < GetItemCount(); ++i)
      SetItemState(i, state, mask);
    return TRUE;
  }
  const Row* row = d.RowAt(item);
  if (!row)
    return FALSE;
  const UINT wanted = (row->state & ~mask) | (state & mask & (LVIS_SELECTED | LVIS_FOCUSED));
  int check = row->cells.front().check;
  if (mask & LVIS_STATEIMAGEMASK) {
    const UINT image = (state & mask & LVIS_STATEIMAGEMASK) >> 12;
    check = image == 0 ? kNoCheckBox : std::min<int>(static_cast<int>(image) - 1, 1);
  }
  // Single selection and the one focused row: the others give theirs up first.
  const bool selecting = (wanted & LVIS_SELECTED) && !(row->state & LVIS_SELECTED);
  const bool focusing = (wanted & LVIS_FOCUSED) && !(row->state & LVIS_FOCUSED);
  if (selecting || focusing) {
    for (int i = 0; i < GetItemCount(); ++i) {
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
  for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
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
  SetRowState(*this, *data_, item, row->state, checked ? 1 : 0);
  return TRUE;
}

BOOL CListCtrl::GetCheck(int item) const {
  return GetCheckbox(item, 0) == 1 ? TRUE : FALSE;
}

int CListCtrl::SetCheckbox(int item, int subItem, int state) {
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
  return cell ? cell->progress : kNoProgress;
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
  const auto before = [&](std::size_t a, std::size_t b) {
    return compare(static_cast<LPARAM>(rows[a].data), static_cast<LPARAM>(rows[b].data),
                   static_cast<LPARAM>(sortData)) <= 0;
  };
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
  for (std::size_t index : order)
    sorted.push_back(std::move(rows[index]));
  rows = std::move(sorted);
  return TRUE;
}

// ---- geometry --------------------------------------------------------------------------------

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info) const {
  if (!info)
    return -1;
  const Data& d = *data_;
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
  const bool onBox = column == 0 && info->pt.x < kIconWidth &&
                     d.rows[static_cast<std::size_t>(item)].cells.front().check != kNoCheckBox;
  info->flags = onBox ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
  return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  if (!info)
    return -1;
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
  return std::max(1, height / std::max(1, data_->rowHeight));
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
  Data& d = *data_;
  if (!d.ValidRow(item))
    return FALSE;
  const int perPage = GetCountPerPage();
  if (item < d.top)
    d.top = item;
  else if (item >= d.top + perPage)
    d.top = item - perPage + 1;
  return TRUE;
}

void CListCtrl::SetRowHeight(int pixels) {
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

// ---- the user's input ---------------------------------------------------------------------------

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
      // The list's own check box: a left press inside column 0.
      if (left && info.iSubItem == 0 && row.cells.front().check != kNoCheckBox)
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
  NotifyParent(key, LVN_KEYDOWN);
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

namespace platform::ui {

std::string DisplayText(const CListCtrl& list, int item, int subItem) {
  const std::string text = list.GetItemText(item, subItem);
  return list.IsColumnMasked(subItem) && !text.empty() ? std::string(kMaskedText) : text;
}

}  // namespace platform::ui

// ---- header ------------------------------------------------------------------------------------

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
    list_->ColumnClick(list_->data_->ColumnAt(CPoint(lParam).x));
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
