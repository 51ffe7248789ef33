#include "framework/device_page/list_sort.h"

#include <vector>

namespace framework {
namespace {

// Orders two rows by their rank in the sorted order. While the list sorts,
// each row's item data is its position before the sort, which indexes `ranks`.
int CompareByRank(LPARAM left, LPARAM right, LPARAM ranks) {
  const auto& rank = *reinterpret_cast<const std::vector<std::size_t>*>(ranks);
  const std::size_t a = rank[static_cast<std::size_t>(left)];
  const std::size_t b = rank[static_cast<std::size_t>(right)];
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void ArrangeListRows(CListCtrl& list, std::span<const std::size_t> order) {
  const int count = list.GetItemCount();
  if (order.size() != static_cast<std::size_t>(count))
    return;
  std::vector<std::size_t> rank(order.size());
  for (std::size_t position = 0; position < order.size(); ++position)
    rank[order[position]] = position;
  std::vector<DWORD_PTR> itemData;
  itemData.reserve(order.size());
  // The rows carry their old position while the list sorts them, then get
  // their own item data back.
  for (int row = 0; row < count; ++row) {
    itemData.push_back(list.GetItemData(row));
    list.SetItemData(row, static_cast<DWORD_PTR>(row));
  }
  list.SortItems(&CompareByRank, reinterpret_cast<DWORD_PTR>(&rank));
  for (int row = 0; row < count; ++row) {
    const auto before = static_cast<std::size_t>(list.GetItemData(row));
    list.SetItemData(row, itemData[before]);
  }
}

void SortListRows(CListCtrl& list, std::span<const std::string> texts, ColumnKind kind,
                  bool ascending) {
  ArrangeListRows(list, SortedOrder(texts, kind, ascending));
}

void SortListByColumn(CListCtrl& list, int column, ColumnKind kind, bool ascending) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row)
    texts.push_back(list.GetItemText(row, column));
  SortListRows(list, texts, kind, ascending);
}

void ColumnClickSort::Click(CListCtrl& list, int column, ColumnKind kind) {
  column_ = column;
  ascending_ = !ascending_;
  SortListByColumn(list, column, kind, ascending_);
}

}  // namespace framework
