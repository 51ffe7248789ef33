// The list control: cells, geometry, sorting, the user's presses and keys.
#include <gtest/gtest.h>

#include "platform/ui/model.h"
#include "platform/ui/tests/controls_fixture.h"

namespace platform::ui::tests {
namespace {

class ListTest : public ControlsDialogTest {
 protected:
  ListTest() {
    const char* rows[][3] = {{"beta", "KVN4520", "10.0.0.2"},
                             {"alpha", "KVN4520", "10.0.0.10"},
                             {"gamma", "KRT4110", "10.0.0.1"}};
    for (int r = 0; r < 3; ++r) {
      list().InsertItem(r, "");
      list().SetItemData(r, static_cast<DWORD_PTR>(r + 1));
      for (int c = 0; c < 3; ++c)
        list().SetItemText(r, c + 1, rows[r][c]);
    }
    dialog_.events.clear();
    dialog_.itemChanges.clear();
  }
  CListCtrl& list() { return dialog_.m_list; }
  // Column `column`'s texts from the top.
  std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < list().GetItemCount(); ++r)
      texts.push_back(list().GetItemText(r, column));
    return texts;
  }
  CPoint CellCentre(int row, int column) {
    CRect cell;
    EXPECT_TRUE(list().GetSubItemRect(row, column, LVIR_LABEL, cell));
    return cell.CenterPoint();
  }
};

TEST_F(ListTest, CellsOutsideTheListAreIgnored) {
  const struct {
    int row;
    int column;
  } outside[] = {{3, 1}, {-1, 1}, {0, 4}, {0, -1}, {99, 0}};
  for (const auto& cell : outside) {
    EXPECT_FALSE(list().SetItemText(cell.row, cell.column, "x")) << cell.row << "," << cell.column;
    EXPECT_FALSE(list().SetItemColors(cell.row, cell.column, 1, 2));
    EXPECT_EQ(list().GetItemText(cell.row, cell.column), "");
  }
  EXPECT_EQ(list().GetItemCount(), 3);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"beta", "alpha", "gamma"}));

  CListCtrl bare;  // no columns: the item itself (column 0) still exists
  EXPECT_EQ(bare.InsertItem(5, "first"), 0);
  EXPECT_TRUE(bare.SetItemText(0, 0, "item"));
  EXPECT_FALSE(bare.SetItemText(0, 1, "sub"));
  EXPECT_EQ(bare.InsertItem(-1, "no"), -1);
}

TEST_F(ListTest, HitTestingFollowsRowAndColumnGeometry) {
  // Header 20 px, rows 16 px; columns 20, 100, 80, 80.
  const struct {
    CPoint point;
    int item;
    int subItem;
    UINT flags;
  } cases[] = {
      {CPoint(5, 10), -1, -1, LVHT_NOWHERE},            // header
      {CPoint(5, 25), 0, 0, LVHT_ONITEMSTATEICON},      // row 0's box
      {CPoint(18, 25), 0, 0, LVHT_ONITEMLABEL},         // column 0 beside the box
      {CPoint(150, 40), 1, 2, LVHT_ONITEMLABEL},        // row 1, column 2
      {CPoint(279, 60), 2, 3, LVHT_ONITEMLABEL},        // last pixel of the last column
      {CPoint(280, 60), -1, -1, LVHT_NOWHERE},          // beyond the columns
      {CPoint(50, 20 + 3 * 16), -1, -1, LVHT_NOWHERE},  // below the rows
  };
  for (const auto& c : cases) {
    LVHITTESTINFO info;
    info.pt = c.point;
    EXPECT_EQ(list().SubItemHitTest(&info), c.item) << c.point.x << "," << c.point.y;
    EXPECT_EQ(info.iSubItem, c.subItem) << c.point.x << "," << c.point.y;
    EXPECT_EQ(info.flags, c.flags) << c.point.x << "," << c.point.y;
  }
  UINT flags = 0;
  EXPECT_EQ(list().HitTest(CPoint(150, 40), &flags), 1);
  list().SetExtendedStyle(LVS_EX_CHECKBOXES);  // without full-row selection
  EXPECT_EQ(list().HitTest(CPoint(150, 40), &flags), -1);
  EXPECT_EQ(list().HitTest(CPoint(10, 40), &flags), 1);

  list().SetRowHeight(20);
  list().SetColumnWidth(0, 40);
  LVHITTESTINFO moved;
  moved.pt = CPoint(30, 20 + 20 + 5);
  EXPECT_EQ(list().SubItemHitTest(&moved), 1);
  EXPECT_EQ(moved.iSubItem, 0);
  CRect cell;
  ASSERT_TRUE(list().GetSubItemRect(2, 1, LVIR_LABEL, cell));
  EXPECT_EQ(cell, CRect(40, 60, 140, 80));
}

TEST_F(ListTest, ScrollingMovesRowsUnderTheHeader) {
  for (int r = 3; r < 40; ++r)
    list().InsertItem(r, "row");
  const int perPage = list().GetCountPerPage();
  ASSERT_LT(perPage, 40);
  ASSERT_TRUE(list().EnsureVisible(39, FALSE));
  EXPECT_EQ(list().GetTopIndex(), 40 - perPage);
  EXPECT_EQ(list().HitTest(CPoint(50, 20 + 1)), 40 - perPage);
}

TEST_F(ListTest, PressesSelectToggleTheBoxAndNotify) {
  const HWND listHandle = list().m_hWnd;
  // Left press on the box: the list's own box toggles.
  ASSERT_TRUE(PressMouse(list(), CPoint(5, 25)));
  EXPECT_TRUE(list().GetCheck(0));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), 0);
  EXPECT_EQ(dialog_.events.back(), "list click 0,0");
  // The box change and the selection each sent LVN_ITEMCHANGED.
  ASSERT_GE(dialog_.itemChanges.size(), 2u);
  EXPECT_EQ(dialog_.itemChanges[0].uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(dialog_.itemChanges[0].uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));

  // Left press in column 0 beside the box of a row that shows its label
  // there: selects, no toggle (a cell that is only a box toggles anywhere).
  ASSERT_TRUE(list().SetItemText(1, 0, "label"));
  ASSERT_TRUE(PressMouse(list(), CPoint(18, 45)));
  EXPECT_FALSE(list().GetCheck(1));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(dialog_.events.back(), "list click 1,0");

  // Left press on another column: selects, no toggle; the click carries the cell.
  ASSERT_TRUE(PressMouse(list(), CellCentre(1, 2)));
  EXPECT_FALSE(list().GetCheck(1));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(list().GetSelectedCount(), 1u);  // single selection
  EXPECT_EQ(dialog_.lastListClick.iItem, 1);
  EXPECT_EQ(dialog_.lastListClick.iSubItem, 2);
  EXPECT_EQ(CPoint(dialog_.lastListClick.ptAction), CellCentre(1, 2));
  EXPECT_EQ(dialog_.lastListClick.hwndFrom, listHandle);
  EXPECT_EQ(dialog_.lastListClick.idFrom, static_cast<UINT_PTR>(kList));

  // Right press: selects, no toggle.
  ASSERT_TRUE(PressMouse(list(), CellCentre(2, 0), MouseButton::kRight));
  EXPECT_FALSE(list().GetCheck(2));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(dialog_.events.back(), "list right click 2");

  // Below the rows: the selection goes.
  ASSERT_TRUE(PressMouse(list(), CPoint(50, 20 + 3 * 16 + 4)));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), -1);
  EXPECT_EQ(dialog_.events.back(), "list click -1,0");

  ASSERT_TRUE(PressMouse(list(), CellCentre(0, 1), MouseButton::kLeft, true));
  EXPECT_EQ(dialog_.events.back(), "list double click 0");
}

TEST_F(ListTest, ControlAndShiftPressesSelectSeveralRowsOfAMultipleSelectionList) {
  list().ModifyStyle(LVS_SINGLESEL, 0);
  const auto selected = [this] {
    std::vector<int> rows;
    for (int r = list().GetNextItem(-1, LVNI_SELECTED); r >= 0;
         r = list().GetNextItem(r, LVNI_SELECTED))
      rows.push_back(r);
    return rows;
  };
  ASSERT_TRUE(PressMouse(list(), CellCentre(0, 1)));
  ASSERT_TRUE(PressMouse(list(), CellCentre(2, 1), MouseButton::kLeft, false, MK_CONTROL));
  EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
  ASSERT_TRUE(PressMouse(list(), CellCentre(0, 1), MouseButton::kLeft, false, MK_CONTROL));
  EXPECT_EQ(selected(), (std::vector<int>{2}));
  // Shift: from the focused row to the pressed one.
  ASSERT_TRUE(PressMouse(list(), CellCentre(1, 1)));
  ASSERT_TRUE(PressMouse(list(), CellCentre(2, 1), MouseButton::kLeft, false, MK_SHIFT));
  EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
  // A plain press selects its row alone, as does a key.
  ASSERT_TRUE(PressMouse(list(), CellCentre(0, 1)));
  EXPECT_EQ(selected(), (std::vector<int>{0}));
  list().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(PressKey(list(), VK_DOWN));
  EXPECT_EQ(selected(), (std::vector<int>{1}));
}

TEST_F(ListTest, PreTranslateMessageSeesEachPressFirst) {
  const CPoint point = CellCentre(1, 3);
  dialog_.consumeInput = true;
  ASSERT_TRUE(PressMouse(list(), point, MouseButton::kRight));
  ASSERT_EQ(dialog_.pretranslated.size(), 1u);
  const MSG& msg = dialog_.pretranslated[0];
  EXPECT_EQ(msg.hwnd, list().m_hWnd);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_RBUTTONDOWN));
  EXPECT_EQ(CPoint(msg.lParam), point);  // client coordinates of the list
  CPoint screen = point;
  list().ClientToScreen(&screen);
  EXPECT_EQ(CPoint(msg.pt), screen);
  CPoint cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor, screen);
  // Consumed: the list did nothing.
  EXPECT_TRUE(dialog_.events.empty());
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), -1);

  dialog_.consumeInput = false;
  ASSERT_TRUE(PressKey(list(), VK_SPACE));
  EXPECT_EQ(dialog_.pretranslated.back().message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(dialog_.pretranslated.back().wParam, static_cast<WPARAM>(VK_SPACE));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"list key 32"}));
  EXPECT_FALSE(list().GetCheck(0));  // no check box style: the page toggles, not the list
}

// With the check box style, the space bar toggles the focused row's check,
// after the page heard the key.
TEST_F(ListTest, TheSpaceBarTogglesTheFocusedRowOfACheckBoxList) {
  list().SetExtendedStyle(list().GetExtendedStyle() | LVS_EX_CHECKBOXES);
  ASSERT_TRUE(PressKey(list(), VK_SPACE));
  EXPECT_EQ(list().GetCheck(0), FALSE) << "no focused row: nothing";
  list().SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
  dialog_.events.clear();
  ASSERT_TRUE(PressKey(list(), VK_SPACE));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"list key 32"}));
  EXPECT_EQ(list().GetCheck(1), TRUE);
  EXPECT_EQ(list().GetCheck(0), FALSE);
  ASSERT_TRUE(PressKey(list(), VK_SPACE));
  EXPECT_EQ(list().GetCheck(1), FALSE);
}

// Tabbing into a list gives the keys a row: the selected one, else the first.
// It selects nothing (the list is single-selection): the page chose no row.
// The space bar then selects the framed row before the page hears the key.
TEST_F(ListTest, TheKeyboardFocusGivesTheListAFocusedRow) {
  struct Case {
    const char* what;
    int selected;  // -1: none
    int focused;   // -1: none
    int expectedFocus;
    int expectedSelection;
  };
  const Case cases[] = {
      {"nothing chosen yet", -1, -1, 0, -1},
      {"a row selected by code", 2, -1, 2, 2},
      {"a focused row stays", 2, 1, 1, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    list().SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (test.selected >= 0)
      list().SetItemState(test.selected, LVIS_SELECTED, LVIS_SELECTED);
    if (test.focused >= 0)
      list().SetItemState(test.focused, LVIS_FOCUSED, LVIS_FOCUSED);
    TakeKeyboardFocus(list());
    EXPECT_EQ(CWnd::GetFocus(), &list());
    EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), test.expectedFocus);
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), test.expectedSelection);
  }
  list().SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  TakeKeyboardFocus(list());
  dialog_.events.clear();
  ASSERT_TRUE(PressKey(list(), VK_SPACE));
  EXPECT_EQ(dialog_.events.front(), "list key 32");
  EXPECT_EQ(dialog_.selectedAtKey, 0) << "the page hears the space bar on the framed row";
}

TEST_F(ListTest, KeysMoveTheSelection) {
  ASSERT_TRUE(PressKey(list(), VK_DOWN));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
  ASSERT_TRUE(PressKey(list(), VK_DOWN));
  ASSERT_TRUE(PressKey(list(), VK_DOWN));
  ASSERT_TRUE(PressKey(list(), VK_DOWN));
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(CWnd::GetFocus(), &list());
}

TEST_F(ListTest, HeaderPressesAreColumnClicks) {
  CHeaderCtrl* header = list().GetHeaderCtrl();
  ASSERT_NE(header->m_hWnd, nullptr);
  EXPECT_EQ(header->GetParent(), &list());
  ASSERT_TRUE(PressMouse(*header, CPoint(20 + 100 + 40, 10)));
  EXPECT_EQ(dialog_.lastColumnClick.iSubItem, 2);
  EXPECT_EQ(dialog_.lastColumnClick.iItem, -1);
  EXPECT_EQ(dialog_.lastColumnClick.hwndFrom, list().m_hWnd);
  // The press reached PreTranslateMessage with the header as its target.
  EXPECT_EQ(dialog_.pretranslated.back().hwnd, header->m_hWnd);

  HDITEM item;
  item.mask = HDI_FORMAT;
  ASSERT_TRUE(header->GetItem(2, &item));
  EXPECT_EQ(item.fmt, HDF_CENTER | HDF_STRING) << "the header item takes its column's alignment";
  EXPECT_EQ(list().GetColumnFormat(2), LVCFMT_CENTER);
  ASSERT_TRUE(header->GetItem(1, &item));
  item.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
  ASSERT_TRUE(header->SetItem(1, &item));
  HDITEM read;
  read.mask = HDI_FORMAT | HDI_WIDTH;
  ASSERT_TRUE(header->GetItem(1, &read));
  EXPECT_EQ(read.fmt, HDF_LEFT | HDF_STRING | HDF_IMAGE);
  EXPECT_EQ(read.cxy, 100);
  EXPECT_EQ(header->GetItemCount(), 4);
}

// Compares two rows by the type text of column 2, found through their item data
// while the list sorts (as the device page does).
struct SortContext {
  CListCtrl* list;
  bool ascending;
};

int CompareByType(LPARAM data1, LPARAM data2, LPARAM context) {
  const auto* sort = reinterpret_cast<const SortContext*>(context);
  const auto textOf = [&](LPARAM data) {
    LVFINDINFO find;
    find.flags = LVFI_PARAM;
    find.lParam = data;
    return sort->list->GetItemText(sort->list->FindItem(&find), 2);
  };
  const int result = textOf(data1).compare(textOf(data2));
  return sort->ascending ? result : -result;
}

TEST_F(ListTest, SortingUsesTheItemDataAndKeepsTies) {
  SortContext context{&list(), true};
  list().SetCheck(2, TRUE);
  ASSERT_TRUE(list().SortItems(&CompareByType, reinterpret_cast<DWORD_PTR>(&context)));
  // Ties (the two KVN4520 rows) keep their order; checks move with their rows.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"gamma", "beta", "alpha"}));
  EXPECT_TRUE(list().GetCheck(0));
  EXPECT_EQ(list().GetItemData(0), 3u);
  context.ascending = false;
  list().SortItems(&CompareByType, reinterpret_cast<DWORD_PTR>(&context));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"beta", "alpha", "gamma"}));
}

TEST_F(ListTest, SelectionWalksAndStateChangesByCode) {
  list().ModifyStyle(LVS_SINGLESEL, 0);  // several rows may be selected now
  list().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> selected;
  for (POSITION p = list().GetFirstSelectedItemPosition(); p;)
    selected.push_back(list().GetNextSelectedItem(p));
  EXPECT_EQ(selected, (std::vector<int>{0, 2}));
  EXPECT_EQ(list().GetNextItem(0, LVNI_SELECTED), 2);
  EXPECT_EQ(dialog_.itemChanges.size(), 2u);  // changes by code notify too
  list().SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list().GetSelectedCount(), 0u);
  list().SetItemState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
  EXPECT_TRUE(list().GetCheck(1));
  EXPECT_EQ(list().GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
}

TEST_F(ListTest, CellExtrasAndMaskedDisplay) {
  list().SetColumnMasked(3, true);
  EXPECT_EQ(DisplayText(list(), 0, 3), kMaskedText);
  EXPECT_EQ(list().GetItemText(0, 3), "10.0.0.2");
  list().SetItemText(0, 3, "");
  EXPECT_EQ(DisplayText(list(), 0, 3), "");

  ASSERT_TRUE(list().SetItemText(1, 2, "red", RGB(255, 0, 0), RGB(0, 0, 0)));
  COLORREF text = 0;
  COLORREF back = 0;
  ASSERT_TRUE(list().GetItemColors(1, 2, text, back));
  EXPECT_EQ(text, RGB(255, 0, 0));
  ASSERT_TRUE(list().SetComboBox(1, 3, TRUE, {"Enabled", "Disabled"}, 1));
  EXPECT_EQ(list().GetItemText(1, 3), "Disabled");
  EXPECT_EQ(list().GetComboEntries(1, 3).size(), 2u);
  ASSERT_TRUE(list().SetProgress(2, 3));
  ASSERT_TRUE(list().UpdateProgress(2, 3, 140));
  EXPECT_EQ(list().GetProgress(2, 3), 100);
  ASSERT_TRUE(list().DeleteProgress(2, 3));
  EXPECT_EQ(list().GetProgress(2, 3), -1);
  EXPECT_EQ(list().SetCheckbox(0, 2, 1), TRUE);
  EXPECT_EQ(list().GetCheckbox(0, 2), 1);
  list().SetEnabled(1, FALSE);
  ASSERT_TRUE(PressMouse(list(), CPoint(5, 20 + 16 + 8)));
  EXPECT_FALSE(list().GetCheck(1));  // a disabled row takes no check
}

}  // namespace
}  // namespace platform::ui::tests
