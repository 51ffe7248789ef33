#include "framework/feature_page/list_cells.h"

#include <utility>

namespace framework {

std::map<int, ListCells::Kept>& ListCells::EntryOf(int row) {
  DWORD_PTR key = list_.GetItemData(row);
  // A row without an entry here.
  if (key == 0 || !rows_.contains(key)) {
    key = nextKey_++;
    list_.SetItemData(row, key);
  }
  return rows_[key];
}

void ListCells::Put(int row, int column, const Cell& cell) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  list_.SetItemText(row, column, cell.text);
  EntryOf(row)[column] = {.state = cell.state, .asRead = cell.asRead};
  reading_.NoteRead(cell);
}

void ListCells::Take(int row, int column, std::string text) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  Put(row, column, TakenCell(At(row, column), std::move(text)));
}

Cell ListCells::At(int row, int column) const {
  Cell cell{.text = list_.GetItemText(row, column)};
  const auto entry = rows_.find(list_.GetItemData(row));
  if (entry == rows_.end())
    return cell;
  const auto kept = entry->second.find(column);
  if (kept == entry->second.end())
    return cell;
  cell.state = kept->second.state;
  cell.asRead = kept->second.asRead;
  return cell;
}

void ListCells::Clear() {
  rows_.clear();
}

}  // namespace framework
