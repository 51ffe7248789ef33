// CPortRangePage: a feature page with a port list (one row per port, the
// port number in column 0), the cells of its rows (m_portCells), the From
// and To lists of port numbers that choose a range of its rows
// (port_range.h), and the row editor of the port list (row_editor.h). The
// page's port reader fills the list and its cells through BeginPortRead,
// AddReadPort and FinishPortRead, which also fill From and To and set the
// port count. Every reading begins with all of it forgotten (ForgetPortRead)
// and the editor put back (RowEditor::Reset), by the skeleton: no page keeps
// either by mistake.
//
// A page declares its row editor once (EditPortRows: which combo and which
// box shows which column, and what Update makes of each box's text). The
// editor then always shows the row the range stands on when the range is
// set by the page or by a click on a single row: once the port read has
// ended, From and To stand on the first port and the editor shows that
// row's values (FinishPortRead), as a click on that row does
// (OnPortListClick). So Update with no edit gives that row what it holds.
// Update gives the rows of the range what the editor holds
// (UpdateRangeRows). A range chosen in From and To, or of several rows,
// leaves the editor as it stands. While the port read runs the editor is
// disabled (what it would edit is not read yet, and its end shows the row
// From and To stand on), and Update waits for the read as every button that
// acts on what a reading fills does (CFeatureApplyPage::WaitsForReading).
//
//   EditPortRows({.combos = {{m_portState, kPortColumnState}}});
//   // Update, once the page has checked its boxes
//   UpdateRangeRows();
//
// UI thread. A page binds the port list's click and the lists' selection
// changes to the handlers in its own message map (a page whose To list
// moves nothing binds only From).
#pragma once

#include <string>
#include <vector>

#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/list_cells.h"
#include "framework/feature_page/port_range.h"
#include "framework/feature_page/row_editor.h"

namespace framework {

inline constexpr int kFromPortId = 207;
inline constexpr int kToPortId = 208;

// How a port read fills From and To and what it makes the port count.
enum class PortNumbering {
  // When the read has ended: From and To hold "1" to the number of rows
  // read, which is the port count.
  kCountRows,
  // Each row's port goes into From and To as it arrives; the port count is
  // the number of rows read.
  kListRows,
  // As kListRows, but the port count is the number the last row's port
  // begins with (0 without rows).
  kListToLastPort,
};

class CPortRangePage : public CFeatureApplyPage {
  DECLARE_DYNAMIC(CPortRangePage)
 public:
  CPortRangePage(UINT templateId, const WizardContext& context, const FeaturePageLayout& layout,
                 const CDeviceRecordStore& records);
  ~CPortRangePage() override;

  CListCtrl m_portList;
  CComboBox m_fromPort;
  CComboBox m_toPort;

 protected:
  // The shared controls, the port list and both lists of port numbers.
  void DoDataExchange(CDataExchange* dx) override;

  // From was chosen: To moves to it when it stands before it.
  void OnSelChangeFromPort();
  // To was chosen: From moves to it when it stands after it.
  void OnSelChangeToPort();

  // The port list's row editor: its combos and boxes, the columns they show
  // and what Update makes of each box, declared once, in the page's
  // constructor.
  void EditPortRows(EditorControls controls);
  // A click on the port list: the range is set from the selected rows
  // (SelectRangeOfRows); a single row shows its cells in the editor.
  void OnPortListClick(NMHDR* header, LRESULT* result);
  // Update: every row of the From..To range takes what the editor holds
  // (RowEditor::UpdatedCells: the page has taken its controls' texts and
  // checked them); a cell without a text leaves its column of the rows as
  // it is. Returns the rows of the range.
  std::vector<int> UpdateRangeRows();
  // The port reader has started a run of a new reading that fills From and
  // To by `numbering`: no row counted yet, and From and To emptied (the
  // page shows nothing of an earlier read while this one waits for its
  // switch); no port count is known until the run ends (the skeleton has
  // put it back to 0 as the reading began); the editor disabled until then.
  void BeginPortRead(PortNumbering numbering);
  // A row of the run: appended to the port list with `port` in column 0 (and
  // to From and To for the listing forms). Returns the row, whose other
  // cells the page fills.
  int AddReadPort(const std::string& port);
  // The run has ended: the port count as the numbering says, From and To
  // filled (kCountRows) and both on their first entry, and in the same step
  // the editor, enabled again, shows the row they stand on, as a click on
  // it would (put back, as the reading began, when no row has that port).
  void FinishPortRead();

  // Where each cell of the port list comes from; the port reader's rows
  // put theirs here (ListCells::Put), Update takes the person's.
  ListCells m_portCells;

 private:
  // Nothing of an earlier port read stands, whether or not the port reader
  // can start: the port list, its cells and From and To emptied, the editor
  // enabled (no port read runs until one begins). Every reading begins with
  // it (ForgetSharedRead).
  void ForgetPortRead();
  void ForgetSharedRead() final;

  RowEditor portEditor_;
  PortNumbering numbering_ = PortNumbering::kCountRows;
  int portRowsRead_ = 0;
  std::string lastPortRead_;
};

}  // namespace framework
