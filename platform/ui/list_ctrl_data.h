// Internal to the list control: its rows, cells and columns, and the state
// change every selection, focus and check change goes through.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/basic_types.h"
#include "platform/ui/color.h"
#include "platform/ui/list_items.h"

class CImageList;
class CListCtrl;

namespace platform::ui::list_detail {

inline constexpr int kDefaultColumnWidth = 60;
inline constexpr int kNoCheckBox = -1;
inline constexpr int kNoProgress = -1;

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

// The row's state bits with its check as state image (1 unchecked, 2 checked).
inline UINT FullState(const Row& row) {
  const int check = row.cells.front().check;
  return row.state |
         (check == kNoCheckBox ? 0 : INDEXTOSTATEIMAGEMASK(static_cast<UINT>(check) + 1));
}

struct ListData {
  static constexpr int kDefaultRowHeight = 16;
  static constexpr int kDefaultHeaderHeight = 20;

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
  int RowCount() const { return static_cast<int>(rows.size()); }
  bool ValidRow(int item) const { return item >= 0 && item < RowCount(); }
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
    return const_cast<ListData*>(this)->CellAt(item, subItem);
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

// Changes row `item` to `state` and `check`, sending LVN_ITEMCHANGED when
// anything changed. The handler may change the list; callers re-check rows.
void SetRowState(CListCtrl& list, ListData& data, int item, UINT state, int check);

}  // namespace platform::ui::list_detail
