// Report-view list control with the XListCtrl extras: a check box in any
// cell (column 0 for the row check), text and background colours per cell,
// bold cells, a combo box or a progress bar in a cell, disabled rows and
// columns shown masked. UI thread.
//
// Rules the pages rely on:
// - Setting a cell of a row or column that does not exist does nothing (and
//   returns FALSE). Column 0 (the item itself) exists even with no columns.
// - Geometry: the header is `HeaderHeight()` pixels high at the top of the
//   client area; row r (counted from the top visible row) occupies the
//   `RowHeight()` pixels below it; columns are laid out from x = 0 in index
//   order with their widths. HitTest/SubItemHitTest answer by that geometry.
// - A left press on a row selects it (single selection clears the others),
//   makes it focused and, in column 0 of a row with a check box, toggles that
//   box: a press anywhere in a cell that is only a check box (no text), a
//   press on the box itself (LVHT_ONITEMSTATEICON) in one that shows a text
//   beside it; then NM_CLICK (item, sub-item, position). A right press selects
//   the row and sends NM_RCLICK; a double press sends NM_DBLCLK. A press below
//   the last row clears the selection. A press on the header sends
//   LVN_COLUMNCLICK. A key goes to the parent as LVN_KEYDOWN; then up/down
//   move the selection and the focus. The space bar first selects the
//   focused row (alone), so that the page acts on the row with the frame,
//   and afterwards toggles its check box in a list with LVS_EX_CHECKBOXES
//   (other lists leave their check boxes to the page).
// - Every change of a row's selection, focus or check state, by the user or
//   by code, sends LVN_ITEMCHANGED (uChanged LVIF_STATE, old/new state).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/list_items.h"

inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;
inline constexpr int LVNI_BELOW = 0x0200;

inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr DWORD LVS_EX_FLATSB = 0x0100;

inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;

inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;

inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

inline constexpr UINT LVFI_PARAM = 0x0001;
inline constexpr UINT LVFI_STRING = 0x0002;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = -1;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

struct LVFINDINFO {
  UINT flags = 0;
  LPCSTR psz = nullptr;
  LPARAM lParam = 0;
};

// Sort comparison: item data of two rows and the caller's value; negative
// when the first goes before the second.
using PFNLVCOMPARE = int (*)(LPARAM item1, LPARAM item2, LPARAM sortData);

namespace platform::ui::list_detail {
struct ListData;  // list_ctrl_data.h
}  // namespace platform::ui::list_detail

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl();
  ~CListCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  // Columns. `format` aligns the column's cells and its heading
  // (LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER; the header item takes the
  // same alignment, HDF_LEFT, HDF_RIGHT or HDF_CENTER).
  int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  BOOL DeleteColumn(int column);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);  // or LVSCW_AUTOSIZE(_USEHEADER)
  int GetColumns() const;                      // number of columns
  CHeaderCtrl* GetHeaderCtrl();
  // Shows the column's texts masked (the cells keep the real text; front
  // ends display platform::ui::kMaskedText).
  void SetColumnMasked(int column, bool masked);
  bool IsColumnMasked(int column) const;
  std::string GetColumnHeading(int column) const;
  // The column's format as inserted (LVCFMT_LEFT for a column that does not exist).
  int GetColumnFormat(int column) const;

  // Rows. `item` past the end appends; a negative `item` fails (-1).
  int InsertItem(int item, const std::string& text);
  int InsertItem(int item, const std::string& text, int image);
  // XListCtrl form: the row with text and background colour for all its cells.
  int InsertItem(int item, const std::string& text, COLORREF textColour, COLORREF backColour);
  int InsertItem(const LVITEM* item);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;

  BOOL SetItemText(int item, int subItem, const std::string& text);
  BOOL SetItemText(int item, int subItem, const std::string& text, COLORREF textColour,
                   COLORREF backColour);
  std::string GetItemText(int item, int subItem) const;  // empty outside the list
  int GetItemText(int item, int subItem, LPTSTR buffer, int length) const;
  BOOL SetItem(const LVITEM* item);
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  int FindItem(const LVFINDINFO* find, int start = -1) const;

  // Selection and focus (LVIS_SELECTED, LVIS_FOCUSED).
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  // The next row after `start` (-1: from the top) with the flags' states.
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;

  // Check boxes: the row check is the check box of column 0. SetCheck gives
  // the row a check box when it has none.
  BOOL SetCheck(int item, BOOL checked = TRUE);
  BOOL GetCheck(int item) const;
  // XListCtrl: state 0 unchecked, 1 checked, -1 removes the box.
  int SetCheckbox(int item, int subItem, int state);
  int GetCheckbox(int item, int subItem) const;  // -1: no box (or no cell)

  // XListCtrl cell extras.
  BOOL SetItemColors(int item, int subItem, COLORREF textColour, COLORREF backColour);
  BOOL GetItemColors(int item, int subItem, COLORREF& textColour, COLORREF& backColour) const;
  BOOL SetBold(int item, int subItem, BOOL bold);
  BOOL GetBold(int item, int subItem) const;
  BOOL SetEnabled(int item, BOOL enabled);
  BOOL GetEnabled(int item) const;
  // A combo box in the cell offering `entries`; the cell text is the chosen entry.
  BOOL SetComboBox(int item, int subItem, BOOL enable, const std::vector<std::string>& entries,
                   int initialIndex = 0);
  std::vector<std::string> GetComboEntries(int item, int subItem) const;
  // A progress bar in the cell (0..100); the cell keeps its text.
  BOOL SetProgress(int item, int subItem, BOOL showText = FALSE, const std::string& text = {});
  BOOL UpdateProgress(int item, int subItem, int percent);
  BOOL DeleteProgress(int item, int subItem);
  int GetProgress(int item, int subItem) const;  // -1: no bar

  // Order. The comparison gets the rows' item data. Ties keep their order.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData);

  // Geometry and hit-testing (list client coordinates).
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  int SubItemHitTest(LPLVHITTESTINFO info) const;
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL EnsureVisible(int item, BOOL partialOk);
  void SetRowHeight(int pixels);
  int RowHeight() const;
  void SetHeaderHeight(int pixels);
  int HeaderHeight() const;

  DWORD SetExtendedStyle(DWORD style);  // returns the previous style
  DWORD GetExtendedStyle() const;
  CImageList* SetImageList(CImageList* images, int kind);
  CImageList* GetImageList(int kind) const;
  COLORREF SetTextColor(COLORREF colour);
  COLORREF SetBkColor(COLORREF colour);

  platform::ui::WindowKind UiKind() const override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void CopyControlState(const CWnd& from) override;

 public:
  using Data = platform::ui::list_detail::ListData;  // the rows and columns

 private:
  friend class CHeaderCtrl;
  void CreateHeader();
  void OnPress(UINT message, WPARAM keys, CPoint point);
  void SelectByPress(int item, WPARAM keys);
  void OnKey(UINT virtualKey);
  void ToggleFocusedCheck();
  void ColumnClick(int column);
  std::unique_ptr<Data> data_;
  CHeaderCtrl header_;
};

namespace platform::ui {
// What front ends show for a masked cell.
inline constexpr const char* kMaskedText = "********";
// The text a user sees in a cell (masked columns masked).
std::string DisplayText(const CListCtrl& list, int item, int subItem);
}  // namespace platform::ui
