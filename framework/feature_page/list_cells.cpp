/*
 * Keeps a record beside each row of a list control, found through the row's item data, so the
 * record moves with the row when the list is sorted or rows are removed. EntryOf makes a record on
 * demand under a fresh key from a counter that starts at 1, so item data 0 never names one.
 * FindEntry and the readers give defaults for a row without a record. Writers check the row first
 * and do nothing out of range. Remove drops a row's record with the row; Clear drops every record
 * but leaves the list's rows to the caller.
 */
#include "framework/feature_page/list_cells.h"

#include <utility>

namespace framework {

ListCells::RowEntry& ListCells::EntryOf(int row) {
  DWORD_PTR key = list_.GetItemData(row);
  // A row without an entry here.
  if (key == 0 || !rows_.contains(key)) {
    key = nextKey_++;
    list_.SetItemData(row, key);
  }
  return rows_[key];
}

const ListCells::RowEntry* ListCells::FindEntry(int row) const {
  const auto entry = rows_.find(list_.GetItemData(row));
  return entry == rows_.end() ? nullptr : &entry->second;
}

void ListCells::Put(int row, int column, const Cell& cell) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  list_.SetItemText(row, column, cell.text);
  EntryOf(row).cells[column] = {.state = cell.state, .asRead = cell.asRead};
  reading_.NoteCell(cell);
}

void ListCells::Take(int row, int column, std::string text) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  // The cell is read before Put overwrites it, so TakenCell sees the state and bytes as read that
  // the cell had until now.
  Put(row, column, TakenCell(At(row, column), std::move(text)));
}

Cell ListCells::At(int row, int column) const {
  Cell cell{.text = list_.GetItemText(row, column)};
  const RowEntry* entry = FindEntry(row);
  if (!entry)
    return cell;
  const auto kept = entry->cells.find(column);
  if (kept == entry->cells.end())
    return cell;
  cell.state = kept->second.state;
  cell.asRead = kept->second.asRead;
  return cell;
}

DWORD_PTR ListCells::KeyOf(int row) const {
  // A row whose item data names no record gives 0 here even if its item data is not 0.
  return FindEntry(row) ? list_.GetItemData(row) : 0;
}

int ListCells::RowOf(DWORD_PTR key) const {
  // Checking the map first means 0 or a forgotten key gives -1 without searching the list;
  // FindItem gives -1 when no row carries the key.
  if (!rows_.contains(key))
    return -1;
  const LVFINDINFO find{.flags = LVFI_PARAM, .lParam = static_cast<LPARAM>(key)};
  return list_.FindItem(&find);
}

void ListCells::PutReadIndex(int row, std::string index) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  EntryOf(row).readIndex = std::move(index);
}

std::string ListCells::ReadIndex(int row) const {
  const RowEntry* entry = FindEntry(row);
  return entry ? entry->readIndex : std::string();
}

void ListCells::PutCarried(int row, CarriedTo carried) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  EntryOf(row).carried = std::move(carried);
}

void ListCells::NoteCarried(int row, const RowCarried& carried) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  EntryOf(row).carried.Add(carried);
}

void ListCells::NoteCarried(const CarriedRows& carried) {
  for (const auto& [row, there] : carried)
    NoteCarried(static_cast<int>(row), there);
}

CarriedTo ListCells::CarriedOf(int row) const {
  const RowEntry* entry = FindEntry(row);
  return entry ? entry->carried : CarriedTo{};
}

void ListCells::NoteDestroySent(int row) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  EntryOf(row).destroySent = true;
}

bool ListCells::DestroySent(int row) const {
  const RowEntry* entry = FindEntry(row);
  return entry != nullptr && entry->destroySent;
}

bool ListCells::IsPageOnly(int row) const {
  const RowEntry* entry = FindEntry(row);
  // A row with no record at all counts as the page's alone.
  return !entry || (entry->readIndex.empty() && entry->carried.None());
}

void ListCells::Remove(int row) {
  if (row < 0 || row >= list_.GetItemCount())
    return;
  // The record is erased before DeleteItem, while the row's item data can still be read.
  rows_.erase(list_.GetItemData(row));
  list_.DeleteItem(row);
}

void ListCells::Clear() {
  rows_.clear();
}

}  // namespace framework
