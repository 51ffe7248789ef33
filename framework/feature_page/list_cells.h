// The cells of a page's report list (read_cells.h): the list shows their
// texts, and this keeps beside each row where each cell comes from (read,
// not read, unnamed, set by the person) and, for a read text, the bytes as
// read. A row's item data names its entry here, so a list that is sorted or
// has rows removed keeps each row's cells with it.
//
//   framework::ListCells m_portCells{m_portList, Reading()};
//   // a reader's row
//   m_portCells.Put(row, kPortColumn, read.port);
//   m_portCells.Put(row, kStateColumn, read.state);
//   // Update
//   m_portCells.Take(row, kStateColumn, text);
//   // Apply
//   const framework::Cell state = m_portCells.At(row, kStateColumn);
//
// A cell never put reads as not read. Putting a cell that was not read is a
// gap of the page's reading, putting one read is a value read
// (ReadingGaps::NoteCell). A row read from a table whose rows the page
// addresses by index keeps that index beside its cells (PutReadIndex); a
// row the person added keeps the switches the Applies since the reading
// carried it to (NoteCarried, framework::CarriedTo), and one that no switch
// took from the page, or may hold from it, is the page's alone
// (IsPageOnly). A row whose destroy an Apply sent is marked so
// (NoteDestroySent, DestroySent): a row read so marked keeps its index, and
// once the person takes its deletion back it is made again wherever it is
// lacking, the switch read included (framework::ListedRowFrom). A reading
// forgets all of it with the rows (Clear).
//
// UI thread; the list and the reading must outlive the object.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/feature_page/reading_gaps.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/row_requests.h"
#include "platform/ui/list_ctrl.h"

namespace framework {

class ListCells {
 public:
  ListCells(CListCtrl& list, ReadingGaps& reading) : list_(list), reading_(reading) {}
  ListCells(const ListCells&) = delete;
  ListCells& operator=(const ListCells&) = delete;

  // Cell (`row`, `column`) shows `cell.text` and keeps where it comes from.
  // Nothing for a row the list does not have.
  void Put(int row, int column, const Cell& cell);
  // The person entered `text` for cell (`row`, `column`): the cell shows it
  // and becomes TakenCell of what it was (a text alike leaves it as it was;
  // another is the person's, the bytes as read kept beside it). Nothing for
  // a row the list does not have.
  void Take(int row, int column, std::string text);
  // The cell as the list shows it now, with what is kept of it.
  [[nodiscard]] Cell At(int row, int column) const;
  // What names row `row` here (its item data): the row keeps it wherever
  // the list moves it, and no other row of this object ever takes it; 0
  // for a row with nothing kept.
  [[nodiscard]] DWORD_PTR KeyOf(int row) const;
  // The row `key` names now; -1 when that row has left the list (0 names
  // none).
  [[nodiscard]] int RowOf(DWORD_PTR key) const;
  // Every row of the list as a `Row` made of the cells of `columns`, in
  // that order: the rows a page builds its requests from.
  template <class Row, class... Columns>
  [[nodiscard]] std::vector<Row> Rows(Columns... columns) const {
    std::vector<Row> rows;
    for (int row = 0; row < list_.GetItemCount(); ++row)
      rows.push_back(Row{At(row, columns)...});
    return rows;
  }

  // Row `row` was read from the switch under `index` (its index in the
  // switch's table, dotted): its identity there, by which the page changes
  // or deletes it. Nothing for a row the list does not have.
  void PutReadIndex(int row, std::string index);
  // The index row `row` was read under; empty for a row the person added.
  [[nodiscard]] std::string ReadIndex(int row) const;
  // Rows, each `Row` made of the cells of `columns` and then the row's
  // ReadIndex, CarriedOf and DestroySent.
  template <class Row, class... Columns>
  [[nodiscard]] std::vector<Row> IndexedRows(Columns... columns) const {
    std::vector<Row> rows;
    for (int row = 0; row < list_.GetItemCount(); ++row)
      rows.push_back(Row{At(row, columns)..., ReadIndex(row), CarriedOf(row), DestroySent(row)});
    return rows;
  }
  // Row `row` keeps `carried` as where the Applies since the reading
  // carried it (a row the page moves from one of its lists to another keeps
  // its record). Nothing for a row the list does not have.
  void PutCarried(int row, CarriedTo carried);
  // An Apply carried row `row` (one the person added) as `carried` says:
  // each switch that took it joins those the row went to and stays until
  // the next reading; each that left its SET unanswered may hold it; one
  // that it finds holding the row alike, as a SET it left unanswered
  // carried it, has taken it (CarriedTo::Add). Nothing for a row the list
  // does not have.
  void NoteCarried(int row, const RowCarried& carried);
  // The same for each row an Apply carried (ApplyToEverySwitch), under its
  // place in the list: the page built that Apply's requests from the list's
  // rows, in order.
  void NoteCarried(const CarriedRows& carried);
  // Where the Applies since the reading carried row `row`: nowhere for a
  // row read, or one no Apply carried.
  [[nodiscard]] CarriedTo CarriedOf(int row) const;
  // An Apply sent the destroy of row `row` (its row status set to destroy),
  // or the row a page moves from one of its lists to another had that mark:
  // it stays until the next reading, whatever the person does with the row.
  // Nothing for a row the list does not have.
  void NoteDestroySent(int row);
  // Whether an Apply since the reading sent the destroy of row `row`. A row
  // read so marked may be gone from every chosen switch, the switch read
  // included: it keeps its read index, so that its deletion still goes to
  // every switch (CreatedRowDeletion), and once the person takes its
  // deletion back it goes to every switch as a row added does, made again
  // wherever it is lacking and left alone where it is held alike
  // (ListedRowFrom). Before an Apply sent its destroy, a row read taken back
  // is the switch read's as it was.
  [[nodiscard]] bool DestroySent(int row) const;
  // True for a row the person added (no read index) that no switch took
  // from the page or may hold from it (CarriedTo::None): deleting it
  // concerns the page alone.
  [[nodiscard]] bool IsPageOnly(int row) const;
  // Removes row `row` from the list, and its cells with it.
  void Remove(int row);
  // Forgets the cells of every row: call it with the list's DeleteAllItems.
  void Clear();

 private:
  struct Kept {
    CellState state = CellState::kNotRead;
    std::optional<std::string> asRead;
  };
  struct RowEntry {
    std::map<int, Kept> cells;  // by column
    std::string readIndex;
    CarriedTo carried;         // where the Applies carried a row the person added
    bool destroySent = false;  // an Apply sent its destroy (NoteDestroySent)
  };
  // The row's entry, made when it has none.
  RowEntry& EntryOf(int row);
  // The row's entry; null when it has none.
  [[nodiscard]] const RowEntry* FindEntry(int row) const;

  CListCtrl& list_;
  ReadingGaps& reading_;
  // By the rows' item data; 0 names no entry.
  std::map<DWORD_PTR, RowEntry> rows_;
  DWORD_PTR nextKey_ = 1;
};

}  // namespace framework
