// The row editor of one of a page's report lists: the controls that show the
// cells of a row the person clicked and hold what the person sets for Update
// (or Add), declared once by the page as data, each control with the list
// column it shows. The declaration is the one place a page names them: what
// the editor shows at a reading's start, of a row, and what Update takes of
// it all follow from it.
//
//   combos: a row's cell shown as an entry of a drop-down list
//     (ShowCellInChoice: no entry for a value not read or not named); Update
//     takes the entry each one shows, and a combo without one leaves its
//     column of the rows as it is;
//   boxes: a row's cell shown as the text of a control (an edit, an IP
//     address control) whose text the page keeps in a string: the string and
//     the control are set together, to ShownText of the cell (empty for a
//     value not read or not named). Update takes the text as its BoxEntry
//     says.
//
//   m_macEditor{*this, m_macCells,
//               {.combos = {{m_rowAction, kMacColumnAction}},
//                .boxes = {{kMacEditId, m_strMac, kMacColumnMac}}}};
//
// The editor shows a row's values only when the page hands it a row of the
// current reading (ShowRow: a clicked row, or the row a port page's range
// stands on once its port read has ended), and keeps which row that is (by
// the row's item data, ListCells::KeyOf) until another is shown, the row
// leaves the list or a reading begins. A combo whose entries arrive after
// the row was shown (the switch's VLAN names) shows that row's cell once
// they are in, as a click then would, unless the person chose an entry
// meanwhile (ShowArrivedEntries). Every reading begins with every editor of
// the page put back as nothing clicked leaves it (Reset: each combo on its
// first entry, each box empty, no row shown), by the skeleton
// (CFeatureApplyPage), so nothing of an earlier reading's rows stays in it
// for Update, Add or Apply to take.
//
// UI thread. An editor registers with its page as it is made and leaves as
// it goes; the page, the cells and the controls and strings it names must
// outlive it (an editor is a member of the page declared after them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/list_cells.h"
#include "framework/feature_page/port_range.h"
#include "platform/ui/controls.h"

namespace framework {

// A drop-down list of a row editor and the list column it shows.
struct EditorCombo {
  CComboBox& combo;
  int column;
};

// What Update gives the rows of a box's text.
enum class BoxEntry : std::uint8_t {
  // The text as it stands, an empty one too (the column is set empty).
  kAsTyped,
  // The decimal number the text begins with ("12a" is 12, "abc" 0), which is
  // what the page's check of the entry read; an empty text sets nothing.
  kNumber,
};

// A control of a row editor that shows a column as text: its id, the page's
// string that holds its text, the list column it shows, and what Update
// makes of its text.
struct EditorBox {
  int id;
  std::string& text;
  int column;
  BoxEntry entry = BoxEntry::kAsTyped;
};

// What a row editor is made of, as data.
struct EditorControls {
  std::vector<EditorCombo> combos;
  std::vector<EditorBox> boxes;
};

class RowEditor {
 public:
  RowEditor(CFeatureApplyPage& page, const ListCells& cells, EditorControls controls = {});
  ~RowEditor();
  RowEditor(const RowEditor&) = delete;
  RowEditor& operator=(const RowEditor&) = delete;

  // The controls of the editor, when the page declares them after the editor
  // is made (CPortRangePage's editor: the page's controls are its own).
  void Declare(EditorControls controls);

  // Row `row` of the current reading was clicked: each combo shows its
  // cell, each box its cell's ShownText; the editor shows that row now.
  void ShowRow(int row);
  // As nothing clicked leaves it: each combo on its first entry (none while
  // it has none), each box empty, no row shown.
  void Reset();
  // The entries of `combo`, one of the editor's combos, have all arrived:
  // without an entry the person chose, it shows the cell of the row the
  // editor shows, as ShowRow would now (no entry where none is its text),
  // or, with no row shown (none was, or it has left the list), its first
  // entry (choice_cells.h, ShowArrivedEntries). Nothing for a combo the
  // editor does not declare.
  void ShowArrivedEntries(CComboBox& combo);
  // Enables or disables every control of the editor: one that edits what a
  // reading still running fills waits for it (CPortRangePage's editor while
  // the port read runs).
  void Enable(bool enable);
  // What Update takes of the editor: each combo's column and the entry it
  // shows (nothing without one), each box's column and its text as its
  // BoxEntry says. The page takes the controls' texts into its strings
  // first (UpdateData) and checks them.
  [[nodiscard]] std::vector<RangeCell> UpdatedCells() const;

 private:
  // The row the editor shows: the one last handed to ShowRow since it was
  // put back; -1 when none was, or it has left the list.
  [[nodiscard]] int ShownRow() const;

  CFeatureApplyPage& page_;
  const ListCells& cells_;
  EditorControls controls_;
  // The row shown, by its key in cells_ (0: none).
  DWORD_PTR shownKey_ = 0;
};

}  // namespace framework
