// The Qt front end's controls driven through real widget events: every kind
// of control shows the model's state and hands the user's input to the same
// handlers the scripted front end drives; Tab leaves a list or a tree;
// columns fit their list; rows posted by another thread show; a run ended by
// code ends.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/afx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/qt/tests/qt_front_end_fixture.h"
#include "platform/ui/tests/controls_dialog.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::qt {
namespace {

using platform::ui::tests::ControlsDialog;
using qt::tests::DriveNextRun;
using qt::tests::Find;
using qt::tests::FindWidget;
using qt::tests::ProcessUntil;
using qt::tests::QtFrontEndTest;
namespace ids = platform::ui::tests;

// The text of a cell of a list's table.
QString Cell(QTableView* table, int row, int column) {
  // Reads the model's display data directly, so it checks what the model holds, not what is
  // painted.
  return table->model()->data(table->model()->index(row, column)).toString();
}

// The centre of a cell's check box on screen.
QPoint CheckBoxSpot(QTableView* table, int row) {
  // Six pixels in from the left of column 0, at the cell's vertical middle, is taken as a point on
  // the check box. A press at another column's centre counts as beside the box.
  const QRect cell = table->visualRect(table->model()->index(row, 0));
  return QPoint(cell.left() + 6, cell.center().y());
}

// Row 0 gets an unchecked box (0) and row 1 a checked one (1), with their names in column 1. The
// tree gets one root with one child, expanded. The checks below rely on these exact rows and
// items.
void FillDialog(ControlsDialog& dialog) {
  dialog.m_list.InsertItem(0, "");
  dialog.m_list.SetItemText(0, 1, "core-1");
  dialog.m_list.SetCheckbox(0, 0, 0);
  dialog.m_list.InsertItem(1, "");
  dialog.m_list.SetItemText(1, 1, "core-2");
  dialog.m_list.SetCheckbox(1, 0, 1);
  const HTREEITEM root = dialog.m_tree.InsertItem("Root");
  dialog.m_tree.InsertItem("Domain 1", root);
  dialog.m_tree.Expand(root, TVE_EXPAND);
}

// The checks run through DriveNextRun inside the run that DoModal starts on the last line. That
// run must end with IDCANCEL.
TEST_F(QtFrontEndTest, ControlsShowTheModelAndTheUsersInputReachesItsHandlers) {
  ControlsDialog dialog;
  DriveNextRun([&] {
    FillDialog(dialog);
    // Settle lets the front end carry the model's state into the widgets before any widget is
    // read.
    frontEnd_.Settle();
    auto* edit = Find<QLineEdit>(ids::kEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "from member") << "the value DDX put into the control";
    auto* combo = Find<QComboBox>(ids::kCombo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "KRT4110") << "sorted as the control sorts";
    EXPECT_TRUE(Find<QPushButton>(ids::kHiddenButton)->isHidden());
    EXPECT_TRUE(Find<QProgressBar>(ids::kProgress)->isHidden());
    EXPECT_TRUE(Find<QLineEdit>(ids::kReadOnlyEdit)->isReadOnly());

    // The widget is emptied first and the events then cleared. Only the two typed keys' changes
    // remain: "a", then "ab".
    edit->clear();
    dialog.events.clear();
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(dialog.m_edit.GetWindowText(), "ab");
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"edit change a", "edit change ab"}));

    auto* number = Find<QLineEdit>(ids::kNumberEdit);
    // The letter is dropped, but the digit before it stays.
    QTest::keyClicks(number, "4x");
    EXPECT_EQ(number->text(), "4") << "the number field refused the letter";

    dialog.events.clear();
    // One Down key must change the selection once. The model's selection must equal the widget's,
    // and it raises exactly one "combo <text>" event.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(dialog.m_combo.GetCurSel(), combo->currentIndex());
    ASSERT_GE(combo->currentIndex(), 0);
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"combo " + combo->currentText().toStdString()}));

    QTest::mouseClick(Find<QCheckBox>(ids::kCheck), Qt::LeftButton);
    EXPECT_EQ(dialog.IsDlgButtonChecked(ids::kCheck), BST_CHECKED);
    QTest::mouseClick(Find<QRadioButton>(ids::kRadio3), Qt::LeftButton);
    EXPECT_EQ(dialog.GetCheckedRadioButton(ids::kRadio1, ids::kRadio3), ids::kRadio3);
    // Radio 1 is unchecked by the group rule applied in the model, not by the widgets alone.
    EXPECT_FALSE(Find<QRadioButton>(ids::kRadio1)->isChecked())
        << "the group's rule, from the model";

    auto* table = Find<QTableView>(ids::kList);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(Cell(table, 1, 1), "core-2");
    // Cells and headings are drawn with their column's alignment.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                        Qt::AlignRight};
    // Columns 0 to 3 expect left, left, centred and right alignment, for both the cells of row 1
    // and the headings.
    for (int column = 0; column < 4; ++column) {
      const auto drawn = [&](const QVariant& role) {
        // Masking keeps only the horizontal bits, so a vertical alignment in the same value does
        // not affect the comparison.
        return Qt::Alignment(role.toInt()) & Qt::AlignHorizontal_Mask;
      };
      EXPECT_EQ(
          drawn(table->model()->data(table->model()->index(1, column), Qt::TextAlignmentRole)),
          alignments[column])
          << "column " << column;
      EXPECT_EQ(drawn(table->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)),
                alignments[column])
          << "heading " << column;
    }
    EXPECT_EQ(table->model()->data(table->model()->index(1, 0), Qt::CheckStateRole), Qt::Checked);
    // Row 0's box goes from 0 to 1, and the same press selects row 0.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CheckBoxSpot(table, 0));
    EXPECT_EQ(dialog.m_list.GetCheckbox(0, 0), 1) << "a press on the box toggles it";
    EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(table->model()->data(table->model()->index(0, 0), Qt::CheckStateRole), Qt::Checked);
    const QRect name = table->visualRect(table->model()->index(1, 2));
    // A press at the centre of row 1, column 2 is reported as item 1, subitem 2, and leaves row
    // 1's box at 1.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(dialog.lastListClick.iItem, 1);
    EXPECT_EQ(dialog.lastListClick.iSubItem, 2);
    EXPECT_EQ(dialog.m_list.GetCheckbox(1, 0), 1) << "a press beside the box leaves it";
    // The events are cleared so the comparison below sees only the press and the double press.
    dialog.events.clear();
    // A toolkit reports a double press as a press, then a double press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"list click 1,2", "list double click 1"}))
        << "the double press comes alone, not with a second press";
    // Space reaches the list's own key handler as VK_SPACE.
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(dialog.lastKey, VK_SPACE);
    auto* header = table->horizontalHeader();
    // Five pixels into section 3, at half the header's height, lands on column 3's heading.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    EXPECT_EQ(dialog.lastColumnClick.iSubItem, 3);

    auto* tree = Find<QTreeWidget>(ids::kTree);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* domain = tree->topLevelItem(0)->child(0);
    ASSERT_NE(domain, nullptr);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    // The child is selected both in the widget and in the model's tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(domain).center());
    EXPECT_EQ(dialog.m_tree.GetItemText(dialog.m_tree.GetSelectedItem()), "Domain 1");
    EXPECT_TRUE(domain->isSelected());

    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_EQ(dialog.events.back(), "apply");

    // The window must be active before focus is compared, since keyboard focus belongs to the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    edit->setFocus();
    EXPECT_EQ(CWnd::GetFocus(), &dialog.m_edit) << "the user's focus is the model's";
    // Focus is set from the model's side this time, and must reach the widget after Settle.
    dialog.m_combo.SetFocus();
    frontEnd_.Settle();
    EXPECT_TRUE(combo->hasFocus()) << "and the focus page code sets is the user's";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Escape cancels";
}

// A list or tree takes the keys its control knows, but Tab and Shift+Tab
// leave it for the neighbouring tab stop of the template, also from a list
// whose table has a current cell in the middle of a row.
TEST_F(QtFrontEndTest, TabAndShiftTabLeaveAListOrATreeForTheNextTabStop) {
  ControlsDialog dialog;
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  // These follow the template's tab order: combo, list, tree, button.
  const Case cases[] = {{ids::kList, Qt::Key_Tab, ids::kTree},
                        {ids::kList, Qt::Key_Backtab, ids::kCombo},
                        {ids::kTree, Qt::Key_Tab, ids::kButton},
                        {ids::kTree, Qt::Key_Backtab, ids::kList}};
  DriveNextRun([&] {
    FillDialog(dialog);
    frontEnd_.Settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto* table = Find<QTableView>(ids::kList);
    // Clicking column 1 leaves the table with a current cell in the middle of a row. Tab would
    // otherwise move that cell instead of leaving the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    for (const Case& test : cases) {
      SCOPED_TRACE(::testing::Message() << "control " << test.from << " key " << test.key);
      QWidget* view = FindWidget("ctl-" + std::to_string(test.from));
      ASSERT_NE(view, nullptr);
      view->setFocus();
      ASSERT_TRUE(view->hasFocus());
      // lastKey is reset so that 0 afterwards proves the control's key handler never saw Tab.
      dialog.lastKey = 0;
      QTest::keyClick(view, test.key);
      EXPECT_TRUE(FindWidget("ctl-" + std::to_string(test.to))->hasFocus());
      EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(test.to)) << "the model's focus moved too";
      EXPECT_EQ(dialog.lastKey, 0) << "the control never saw the key";
    }
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Columns fit their list with their texts whole: columns wider than the
// list give back the room their texts do not need, and a column whose text
// would be cut takes room left beside the columns.
TEST_F(QtFrontEndTest, ColumnsFitTheirListWithTheirTextsWhole) {
  struct Case {
    const char* what;
    // Each column is a heading and a width, for a list 420 pixels wide.
    std::vector<platform::ui::ColumnLayout> columns;  // in a list 420 pixels wide
    std::vector<std::string> row;
    const char* picture;
  };
  // The first case's widths add up to 600, more than the list's 420. The second case's add up to
  // 260, leaving 160 pixels beside the columns for the cut text to take.
  const Case cases[] = {
      {"wider than the list",
       {{"ProfileID", 130}, {"AccessID", 160}, {"ProfileType", 160}, {"Action", 150}},
       {"3", "5", "IPv4", "permit"},
       "columns-wider-than-the-list"},
      {"a text cut beside room",
       {{"Rule Details", 120}, {"   ", 140}},
       {"Destination IP address", "10.0.0.5"},
       "columns-text-beside-room"},
  };
  ControlsDialog dialog;
  DriveNextRun([&] {
    auto* table = Find<QTableView>(ids::kList);
    ASSERT_NE(table, nullptr);
    // What a cell needs, as the list's cells are drawn.
    const auto cellNeeds = [&](int column) {
      // The style option is built from the table and its font, as the view draws its cells. The
      // delegate's size hint for row 0 is then the width the cell's text needs.
      QStyleOptionViewItem option;
      option.initFrom(table);
      option.widget = table;
      option.font = table->font();
      return table->itemDelegate()->sizeHint(option, table->model()->index(0, column)).width();
    };
    for (const Case& test : cases) {
      SCOPED_TRACE(test.what);
      CListCtrl& list = dialog.m_list;
      // Rows and columns are removed so each case starts from an empty list. Column 0 is deleted
      // repeatedly because the remaining columns shift down after each deletion.
      list.DeleteAllItems();
      while (list.GetColumns() > 0)
        list.DeleteColumn(0);
      platform::ui::InsertColumns(list, test.columns);
      list.InsertItem(0, test.row[0]);
      for (std::size_t c = 1; c < test.row.size(); ++c)
        list.SetItemText(0, static_cast<int>(c), test.row[c]);
      frontEnd_.Settle();
      int total = 0;
      for (std::size_t c = 0; c < test.columns.size(); ++c) {
        const int column = static_cast<int>(c);
        const int width = table->columnWidth(column);
        total += width;
        // Every heading and every cell must fit its column's final width, and the columns together
        // must fit the viewport.
        EXPECT_LE(table->horizontalHeader()->sectionSizeHint(column), width)
            << "heading " << test.columns[c].heading;
        EXPECT_LE(cellNeeds(column), width) << "cell " << test.row[c];
      }
      EXPECT_LE(total, table->viewport()->width()) << "no column past the list's edge";
      EXPECT_TRUE(qt::tests::SaveScreenshot(*QApplication::activeModalWidget(), "window-layer",
                                            test.picture));
    }
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(QtFrontEndTest, RowsPostedByAnotherThreadAppearWhileTheDialogIsUp) {
  ControlsDialog dialog;
  DriveNextRun([&] {
    const HWND list = dialog.m_list.m_hWnd;
    // Only the handle crosses threads. The closure looks the control up on the UI thread, and if
    // the handle no longer names a list, the cast gives null and nothing is inserted.
    std::thread reader([list] {
      PostToUiThread([list] {
        if (auto* model = dynamic_cast<CListCtrl*>(CWnd::FromHandle(list)))
          model->InsertItem(0, "from the reader");
      });
    });
    // After the join the post is already queued; ProcessUntil runs events until the row shows.
    reader.join();
    auto* table = Find<QTableView>(ids::kList);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(ProcessUntil([&] { return table->model()->rowCount() == 1; }));
    // Escape ends the run, so DoModal returns IDCANCEL.
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(QtFrontEndTest, ARunEndedByCodeOutsideAnyInputEnds) {
  ControlsDialog dialog;
  // EndDialog is called with no input event pending. The run must still end and answer IDOK.
  DriveNextRun([&] { dialog.EndDialog(IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
}  // namespace platform::ui::qt
