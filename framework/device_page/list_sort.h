// Sorting a list control's rows by a column, the one way every list sorts:
// the rows go in SortedOrder of their texts (device_sort.h), moving whole
// (cells, checks, selection and item data go with their row).
//
// UI thread only.
#pragma once

#include <span>
#include <string>

#include "framework/device_page/device_sort.h"
#include "platform/ui/list_ctrl.h"

namespace framework {

// Puts `list`'s rows in `order` (element k: the row, counted from the top
// before the move, that goes k-th), as SortedOrder gives it. An order of
// another size than the list's rows moves nothing.
void ArrangeListRows(CListCtrl& list, std::span<const std::size_t> order);

// Sorts `list`'s rows by `texts`, one a row, top first.
void SortListRows(CListCtrl& list, std::span<const std::string> texts, ColumnKind kind,
                  bool ascending);

// Sorts `list`'s rows by the texts of `column`.
void SortListByColumn(CListCtrl& list, int column, ColumnKind kind, bool ascending);

// A list's header-click sort: each click sorts by the clicked column, the
// order flipping on every click whatever the column (the first click sorts
// ascending).
class ColumnClickSort {
 public:
  // Flips the order, then sorts `list` by `column` compared as `kind`.
  void Click(CListCtrl& list, int column, ColumnKind kind);

  [[nodiscard]] int Column() const { return column_; }
  [[nodiscard]] bool Ascending() const { return ascending_; }

 private:
  int column_ = 0;
  bool ascending_ = false;
};

}  // namespace framework
