// The Qt front end driven through real widget events: every kind of control
// shows the model's state and hands the user's input to the same handlers the
// scripted front end drives; wizard buttons follow the model; message boxes,
// the wait cursor and rows posted by other threads.
#include "platform/ui/qt/qt_front_end.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/snmp/access_options.h"
#include "platform/snmp/snmp.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/afx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/tests/controls_dialog.h"
#include "platform/ui/ui_thread.h"
#include "testing/switches/simulated_switch.h"

namespace platform::ui::qt {
namespace {

using platform::ui::tests::ControlsDialog;
using qt::tests::DriveNextRun;
using qt::tests::FindWidget;
using qt::tests::ProcessUntil;
using qt::tests::TypeKeys;
using qt::tests::WhenModalShows;
namespace ids = platform::ui::tests;

template <class T>
T* Find(int id) {
  return qt::tests::FindControl<T>(id);
}

// The text of a cell of a list's table.
QString Cell(QTableView* table, int row, int column) {
  return table->model()->data(table->model()->index(row, column)).toString();
}

// The centre of a cell's check box on screen.
QPoint CheckBoxSpot(QTableView* table, int row) {
  const QRect cell = table->visualRect(table->model()->index(row, 0));
  return QPoint(cell.left() + 6, cell.center().y());
}

class QtFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override { scope_.emplace(ids::TestModule()); }
  void TearDown() override {
    for (const std::string& error : frontEnd_.Errors())
      ADD_FAILURE() << error;
  }
  std::optional<ResourceScope> scope_;
  QtFrontEnd frontEnd_;
};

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

TEST_F(QtFrontEndTest, ControlsShowTheModelAndTheUsersInputReachesItsHandlers) {
  ControlsDialog dialog;
  DriveNextRun([&] {
    FillDialog(dialog);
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

    edit->clear();
    dialog.events.clear();
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(dialog.m_edit.GetWindowText(), "ab");
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"edit change a", "edit change ab"}));

    auto* number = Find<QLineEdit>(ids::kNumberEdit);
    QTest::keyClicks(number, "4x");
    EXPECT_EQ(number->text(), "4") << "the number field refused the letter";

    dialog.events.clear();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(dialog.m_combo.GetCurSel(), combo->currentIndex());
    ASSERT_GE(combo->currentIndex(), 0);
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"combo " + combo->currentText().toStdString()}));

    QTest::mouseClick(Find<QCheckBox>(ids::kCheck), Qt::LeftButton);
    EXPECT_EQ(dialog.IsDlgButtonChecked(ids::kCheck), BST_CHECKED);
    QTest::mouseClick(Find<QRadioButton>(ids::kRadio3), Qt::LeftButton);
    EXPECT_EQ(dialog.GetCheckedRadioButton(ids::kRadio1, ids::kRadio3), ids::kRadio3);
    EXPECT_FALSE(Find<QRadioButton>(ids::kRadio1)->isChecked())
        << "the group's rule, from the model";

    auto* table = Find<QTableView>(ids::kList);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(Cell(table, 1, 1), "core-2");
    // Cells and headings are drawn with their column's alignment.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                        Qt::AlignRight};
    for (int column = 0; column < 4; ++column) {
      const auto drawn = [&](const QVariant& role) {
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
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CheckBoxSpot(table, 0));
    EXPECT_EQ(dialog.m_list.GetCheckbox(0, 0), 1) << "a press on the box toggles it";
    EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(table->model()->data(table->model()->index(0, 0), Qt::CheckStateRole), Qt::Checked);
    const QRect name = table->visualRect(table->model()->index(1, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(dialog.lastListClick.iItem, 1);
    EXPECT_EQ(dialog.lastListClick.iSubItem, 2);
    EXPECT_EQ(dialog.m_list.GetCheckbox(1, 0), 1) << "a press beside the box leaves it";
    dialog.events.clear();
    // A toolkit reports a double press as a press, then a double press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"list click 1,2", "list double click 1"}))
        << "the double press comes alone, not with a second press";
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(dialog.lastKey, VK_SPACE);
    auto* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    EXPECT_EQ(dialog.lastColumnClick.iSubItem, 3);

    auto* tree = Find<QTreeWidget>(ids::kTree);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* domain = tree->topLevelItem(0)->child(0);
    ASSERT_NE(domain, nullptr);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(domain).center());
    EXPECT_EQ(dialog.m_tree.GetItemText(dialog.m_tree.GetSelectedItem()), "Domain 1");
    EXPECT_TRUE(domain->isSelected());

    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_EQ(dialog.events.back(), "apply");

    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    edit->setFocus();
    EXPECT_EQ(CWnd::GetFocus(), &dialog.m_edit) << "the user's focus is the model's";
    dialog.m_combo.SetFocus();
    frontEnd_.Settle();
    EXPECT_TRUE(combo->hasFocus()) << "and the focus page code sets is the user's";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Escape cancels";
}

QLineEdit* AddressField(int field) {
  QWidget* box = FindWidget("ctl-" + std::to_string(ids::kAddress));
  return box ? box->findChild<QLineEdit*>(QStringLiteral("field-%1").arg(field)) : nullptr;
}

// The address box as the platform's control: four fields of digits, "." and
// a full field move on, the focus follows the control's caret and stays
// where the user puts it, Tab and Shift+Tab leave the box from any field,
// and a field above 255 becomes 255 with the control's message.
TEST_F(QtFrontEndTest, AnAddressBoxTakesTypingFieldByField) {
  ControlsDialog dialog;
  QStringList messages;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto& address = *dynamic_cast<CIPAddressCtrl*>(dialog.GetDlgItem(ids::kAddress));
    for (int field = 0; field < 4; ++field) {
      ASSERT_NE(AddressField(field), nullptr);
      EXPECT_EQ(AddressField(field)->text(), "") << "a blank box shows no dots to type after";
    }
    address.SetFieldFocus(0);
    frontEnd_.Settle();
    ASSERT_TRUE(AddressField(0)->hasFocus()) << "the field the page names takes the caret";
    TypeKeys("192.1681.1");
    EXPECT_EQ(address.GetWindowText(), "192.168.1.1");
    EXPECT_TRUE(AddressField(3)->hasFocus());

    // A click enters a field with its text selected: typing replaces it.
    QTest::mouseClick(AddressField(1), Qt::LeftButton);
    EXPECT_TRUE(AddressField(1)->hasFocus());
    EXPECT_EQ(address.CaretField(), 1);
    TypeKeys("10");
    EXPECT_EQ(address.GetWindowText(), "192.10.1.1");
    QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), &dialog.m_edit) << "Tab leaves the box for the next tab stop";
    EXPECT_EQ(AddressField(1)->text(), "10");

    QTest::mouseClick(AddressField(2), Qt::LeftButton);
    QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), Qt::Key_Backtab);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(ids::kRadio1))
        << "Shift+Tab leaves the box too, for the tab stop before it";

    WhenModalShows("message-box", [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      messages << box->windowTitle() << box->text();
      EXPECT_TRUE(qt::tests::SaveScreenshot(*box, "window-layer", "address-field-range"));
      box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(AddressField(3), Qt::LeftButton);
    TypeKeys("300");
    EXPECT_EQ(AddressField(3)->text(), "255");
    EXPECT_EQ(address.GetWindowText(), "192.10.1.255");
    // The box gone (and the window active again, as a window manager makes
    // it), the field to correct has the focus.
    QApplication::activeModalWidget()->activateWindow();
    EXPECT_TRUE(ProcessUntil([] { return AddressField(3)->hasFocus(); }));
    EXPECT_EQ(AddressField(3)->selectedText(), "255") << "selected to type again";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(messages,
            (QStringList{"Error",
                         "300 is not a valid entry. Please specify a value between 0 and 255."}));
}

// What the four fields show, "|" between them.
QString ShownFields() {
  QStringList shown;
  for (int field = 0; field < CIPAddressCtrl::kFieldCount; ++field)
    shown << AddressField(field)->text();
  return shown.join(QLatin1Char('|'));
}

// A few real keys on an address box ("<" Left, ">" Right, "-" Backspace,
// the rest typed): a full field shows its number once the caret leaves it;
// Backspace in an empty field and Left at a field's start go to the end of
// the field before it, Right at a field's end to the start of the next;
// Backspace inside a field deletes one digit.
TEST_F(QtFrontEndTest, TheArrowsAndBackspaceMoveBetweenAddressFields) {
  ControlsDialog dialog;
  struct Case {
    const char* keys;
    const char* shown;
    int focusField;  // the field with the keyboard afterwards
    int cursor;      // and the cursor's place in it
  };
  const Case cases[] = {
      {"030", "30|||", 1, 0},     {"12.-", "12|||", 0, 2}, {"12.3<<", "12|3||", 0, 2},
      {"12<<>>>", "12|||", 1, 0}, {"19-", "1|||", 0, 1},
  };
  DriveNextRun([&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto& address = *dynamic_cast<CIPAddressCtrl*>(dialog.GetDlgItem(ids::kAddress));
    for (const Case& test : cases) {
      SCOPED_TRACE(test.keys);
      address.ClearAddress();
      address.SetFieldFocus(0);
      frontEnd_.Settle();
      ASSERT_TRUE(AddressField(0)->hasFocus());
      for (const char key : std::string_view(test.keys)) {
        const Qt::Key special = key == '<'   ? Qt::Key_Left
                                : key == '>' ? Qt::Key_Right
                                : key == '-' ? Qt::Key_Backspace
                                             : Qt::Key_unknown;
        if (special != Qt::Key_unknown)
          QTest::keyClick(window->windowHandle(), special);
        else
          QTest::keyClick(window->windowHandle(), key);
      }
      EXPECT_EQ(ShownFields().toStdString(), test.shown);
      QLineEdit* focused = AddressField(test.focusField);
      EXPECT_TRUE(focused->hasFocus());
      EXPECT_EQ(focused->cursorPosition(), test.cursor);
      EXPECT_FALSE(focused->hasSelectedText());
    }
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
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
  const Case cases[] = {{ids::kList, Qt::Key_Tab, ids::kTree},
                        {ids::kList, Qt::Key_Backtab, ids::kCombo},
                        {ids::kTree, Qt::Key_Tab, ids::kButton},
                        {ids::kTree, Qt::Key_Backtab, ids::kList}};
  DriveNextRun([&] {
    FillDialog(dialog);
    frontEnd_.Settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto* table = Find<QTableView>(ids::kList);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    for (const Case& test : cases) {
      SCOPED_TRACE(::testing::Message() << "control " << test.from << " key " << test.key);
      QWidget* view = FindWidget("ctl-" + std::to_string(test.from));
      ASSERT_NE(view, nullptr);
      view->setFocus();
      ASSERT_TRUE(view->hasFocus());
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
    std::vector<platform::ui::ColumnLayout> columns;  // in a list 420 pixels wide
    std::vector<std::string> row;
    const char* picture;
  };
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
      QStyleOptionViewItem option;
      option.initFrom(table);
      option.widget = table;
      option.font = table->font();
      return table->itemDelegate()->sizeHint(option, table->model()->index(0, column)).width();
    };
    for (const Case& test : cases) {
      SCOPED_TRACE(test.what);
      CListCtrl& list = dialog.m_list;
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
    std::thread reader([list] {
      PostToUiThread([list] {
        if (auto* model = dynamic_cast<CListCtrl*>(CWnd::FromHandle(list)))
          model->InsertItem(0, "from the reader");
      });
    });
    reader.join();
    auto* table = Find<QTableView>(ids::kList);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(ProcessUntil([&] { return table->model()->rowCount() == 1; }));
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(QtFrontEndTest, ARunEndedByCodeOutsideAnyInputEnds) {
  ControlsDialog dialog;
  DriveNextRun([&] { dialog.EndDialog(IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

// A dialog whose button asks a question and holds the wait cursor.
class AskingDialog : public CDialog {
 public:
  AskingDialog() : CDialog(ids::kControlsDialog) {}
  int answer = 0;
  bool waitCursorShown = false;

 protected:
  void OnApply() {
    {
      CWaitCursor wait;
      waitCursorShown = QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }
    answer = AfxMessageBox("Save the settings?", MB_YESNOCANCEL | MB_ICONQUESTION);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AskingDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
END_MESSAGE_MAP()

TEST_F(QtFrontEndTest, MessageBoxesShowTheTextAndButtonsAndAnswerTheButtonPressed) {
  AskingDialog dialog;
  QString shownText;
  QStringList shownButtons;
  bool arrowOverTheBox = false;
  DriveNextRun([&] {
    WhenModalShows("message-box", [&] {
      QWidget* box = QApplication::activeModalWidget();
      auto* asBox = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(asBox, nullptr);
      shownText = asBox->text();
      // The handler waits for the user's answer: the box takes it.
      arrowOverTheBox = QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
      for (auto* button : box->findChildren<QPushButton*>())
        shownButtons << button->objectName();
      QTest::mouseClick(FindWidget("box-" + std::to_string(IDNO), box), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_EQ(dialog.answer, IDNO);
    EXPECT_TRUE(dialog.waitCursorShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone again";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Escape";
  EXPECT_EQ(shownText, "Save the settings?");
  EXPECT_TRUE(arrowOverTheBox);
  shownButtons.sort();
  EXPECT_EQ(shownButtons, (QStringList{"box-2", "box-6", "box-7"}));
}

// A short text does not cut the box's title off: the bar has room for the
// title as a desktop shows it (the application's display name after the
// caption), in the title bar's font made bold, beside the window's icon and
// three buttons.
TEST_F(QtFrontEndTest, AMessageBoxIsAtLeastAsWideAsItsTitle) {
  struct Case {
    const char* caption;
    const char* shownTitle;
    const char* picture;
  };
  const Case cases[] = {
      {"Orvex", "Orvex \u2014 Orvex console", "message-box-title"},
      {"Orvex Network Management Console", "Orvex Network Management Console \u2014 Orvex console",
       "message-box-long-title"},
  };
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Orvex console"));
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const int barItem = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.caption);
    int boxWidth = 0;
    WhenModalShows("message-box", [&] {
      QWidget* box = QApplication::activeModalWidget();
      boxWidth = box->width();
      EXPECT_TRUE(qt::tests::SaveScreenshot(*box, "window-layer", test.picture));
      QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(frontEnd_.ShowMessageBox({nullptr, "Done.", test.caption, MB_OK}), IDOK);
    EXPECT_GE(boxWidth,
              QFontMetrics(titleFont).horizontalAdvance(QString::fromUtf8(test.shownTitle)) +
                  4 * barItem);
  }
  QGuiApplication::setApplicationDisplayName(QCoreApplication::applicationName());
}

// A dialog whose Apply holds the UI thread about 2 s, moving its progress
// bar step by step, as an Apply to switches does; `eachStep` runs after every
// step, still inside the handler.
class SlowDialog : public CDialog {
 public:
  SlowDialog() : CDialog(ids::kControlsDialog) {}
  static constexpr int kSteps = 8;
  static constexpr auto kStepTime = std::chrono::milliseconds(250);
  std::function<void(int step)> eachStep;
  int applied = 0;
  std::vector<std::string> clicks;

 protected:
  void OnApply() {
    ++applied;
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(ids::kProgress));
    bar->ShowWindow(SW_SHOW);
    bar->SetRange(0, kSteps);
    for (int step = 1; step <= kSteps; ++step) {
      std::this_thread::sleep_for(kStepTime);  // a request to a switch
      bar->SetPos(step);
      eachStep(step);
    }
  }
  void OnCheck() { clicks.push_back("check"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SlowDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
ON_BN_CLICKED(ids::kCheck, OnCheck)
END_MESSAGE_MAP()

// What the screen shows of `widget` (from what its window has drawn).
QImage Drawn(QWidget& widget) {
  QWidget* window = widget.window();
  const QRect where(widget.mapTo(window, QPoint(0, 0)), widget.size());
  return window->screen()
      ->grabWindow(window->winId(), where.x(), where.y(), where.width(), where.height())
      .toImage();
}

// While a long handler runs, the wait cursor shows and the progress bar is
// drawn as it moves; a click and a key the user made meanwhile are dropped,
// not replayed once the handler returns.
TEST_F(QtFrontEndTest, ALongHandlerShowsItsProgressAndDropsInputMadeMeanwhile) {
  SlowDialog dialog;
  std::vector<int> barValues;
  std::vector<QImage> barPictures;
  bool waitCursor = true;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto* bar = Find<QProgressBar>(ids::kProgress);
    auto* check = Find<QCheckBox>(ids::kCheck);
    auto* edit = Find<QLineEdit>(ids::kEdit);
    ASSERT_NE(bar, nullptr);
    const QString editText = edit->text();
    dialog.eachStep = [&](int step) {
      barValues.push_back(bar->value());
      barPictures.push_back(Drawn(*bar));
      const QCursor* cursor = QApplication::overrideCursor();
      waitCursor = waitCursor && cursor && cursor->shape() == Qt::WaitCursor;
      if (step == 2) {
        // The user clicks the check box and types into the edit meanwhile:
        // the window system queues both.
        const QPointF middle = QRectF(check->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QCoreApplication::postEvent(
              check,
              new QMouseEvent(type, middle, check->mapToGlobal(middle), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier));
        }
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
      }
    };
    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_EQ(dialog.applied, 1);
    QTest::qWait(100);  // the loop runs again: nothing made meanwhile comes back
    EXPECT_EQ(dialog.clicks, std::vector<std::string>{}) << "the click made meanwhile";
    EXPECT_EQ(dialog.IsDlgButtonChecked(ids::kCheck), BST_UNCHECKED);
    EXPECT_EQ(edit->text().toStdString(), editText.toStdString()) << "the key made meanwhile";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(dialog.clicks, std::vector<std::string>{"check"}) << "input after it counts";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(barValues.size(), static_cast<std::size_t>(SlowDialog::kSteps));
  EXPECT_EQ(barValues.front(), 1) << "the widget follows the bar during the handler";
  EXPECT_EQ(barValues.back(), SlowDialog::kSteps);
  int changesDrawn = 0;
  for (std::size_t i = 1; i < barPictures.size(); ++i)
    changesDrawn += barPictures[i] != barPictures[i - 1] ? 1 : 0;
  EXPECT_GT(changesDrawn, 0) << "the bar is drawn as it moves";
  EXPECT_TRUE(waitCursor);
}

// A dialog whose Apply changes its hidden progress bar twice, a few
// milliseconds apart (a step; then the bar shown at the next step), and then
// asks a switch that does not answer, as an Apply to a switch that is off.
class WaitingDialog : public CDialog {
 public:
  WaitingDialog() : CDialog(ids::kControlsDialog) {}
  std::string switchAddress;

 protected:
  void OnApply() {
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(ids::kProgress));
    bar->SetRange(0, 2);
    bar->SetPos(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bar->ShowWindow(SW_SHOW);
    bar->SetPos(2);
    CSnmpV1 session;
    session.setCommunity("public");
    (void)session.addValue("1.3.6.1.2.1.1.5.0", SNMP_VALUE_OCTETS, nullptr);
    std::unique_ptr<CSnmp> answer;
    (void)session.send(switchAddress, answer, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WaitingDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
END_MESSAGE_MAP()

// The network, with a look at the screen as each request goes out: what the
// user sees while the handler waits for the answer.
class WatchedNetwork : public platform::snmp::Transport {
 public:
  explicit WatchedNetwork(std::function<void()> look)
      : network_(platform::snmp::CurrentTransport()), look_(std::move(look)) {}
  std::optional<platform::snmp::Response> Exchange(const std::string& agentIp,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    look_();
    return network_->Exchange(agentIp, request, timeout);
  }

 private:
  std::shared_ptr<platform::snmp::Transport> network_;
  std::function<void()> look_;
};

// A change made just before a handler waits on a switch is on screen during
// the wait, also one made sooner than the drawing interval after the last
// drawing and also a window shown.
TEST_F(QtFrontEndTest, AChangeMadeJustBeforeASwitchWaitIsDrawnDuringTheWait) {
  constexpr const char* kSilentSwitch = "127.0.0.71";
  const std::uint16_t port = testing_switches::FreeSwitchPort({kSilentSwitch});
  ASSERT_NE(port, 0);
  const testing_switches::SilentAgent silent(kSilentSwitch, port);
  ASSERT_TRUE(silent.ok());
  platform::snmp::SetAgentPort(port);
  const platform::snmp::ScopedAccessOptions shortWait({.timeout = std::chrono::seconds(1)});
  QProgressBar* bar = nullptr;
  bool shownDuringTheWait = false;
  int valueDuringTheWait = -1;
  QImage duringTheWait;
  const platform::snmp::ScopedTransport watched(std::make_shared<WatchedNetwork>([&] {
    shownDuringTheWait = bar->isVisible();
    valueDuringTheWait = bar->value();
    duringTheWait = Drawn(*bar);
  }));
  WaitingDialog dialog;
  dialog.switchAddress = kSilentSwitch;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    bar = Find<QProgressBar>(ids::kProgress);
    ASSERT_NE(bar, nullptr);
    const QImage hidden = Drawn(*bar);
    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_TRUE(silent.WaitForReceived(1, std::chrono::seconds(1))) << "the switch was asked";
    EXPECT_TRUE(shownDuringTheWait);
    EXPECT_EQ(valueDuringTheWait, 2);
    ASSERT_TRUE(ProcessUntil([&] { return Drawn(*bar) != hidden; }));
    EXPECT_EQ(Drawn(*bar), duringTheWait)
        << "drawn during the wait as it is drawn afterwards: shown, at the second step";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  platform::snmp::SetAgentPort(0);
}

// The keyboard as the window system delivers it: what the user types goes
// into a queue and, when the queue is taken, to the focused widget of the
// window that has the keyboard then (the top modal window).
class Keyboard : public QObject {
 public:
  void Type(QEvent* typed) { QCoreApplication::postEvent(this, typed); }

 protected:
  bool event(QEvent* typed) override {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || (typed->type() != QEvent::KeyPress && typed->type() != QEvent::InputMethod))
      return QObject::event(typed);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const std::unique_ptr<QEvent> delivered(typed->clone());
    QCoreApplication::sendEvent(target, delivered.get());
    return true;
  }
};

// A dialog whose Apply holds the thread long enough for the user to type
// meanwhile, then ends with a window of its own or with nothing.
class EndingDialog : public CDialog {
 public:
  enum class Ending { kNothing, kReportBox, kDialog };
  static constexpr UINT kEndingDialogId = ids::kPageIds[0];
  EndingDialog() : CDialog(ids::kControlsDialog) {}
  Ending ending = Ending::kNothing;
  std::function<void()> meanwhile;
  int answer = 0;

 protected:
  void OnApply() {
    meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(HandlerRuns::kLongHandlerMs + 50));
    if (ending == Ending::kReportBox) {
      answer = AfxMessageBox("Applied to 2 switches.", MB_OKCANCEL);
    } else if (ending == Ending::kDialog) {
      CDialog next(kEndingDialogId);
      answer = static_cast<int>(next.DoModal());
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EndingDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
END_MESSAGE_MAP()

constexpr int kAnswerPollMs = 20;

QEvent* EnterKey() {
  return new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

QEvent* ComposedText() {
  auto* composed = new QInputMethodEvent;
  composed->setCommitString(QStringLiteral("é"));
  return composed;
}

// What the user typed while a long handler held the thread reaches no
// window: not the one the handler ends with (Enter would answer it before it
// is read), not the one that had the keyboard; text composed through an input
// method is input like keys.
TEST_F(QtFrontEndTest, InputMadeDuringALongHandlerReachesNoWindow) {
  using Ending = EndingDialog::Ending;
  struct Case {
    const char* what;
    QEvent* (*typed)();
    Ending ending;
  };
  const Case cases[] = {
      {"Enter, then a report box", EnterKey, Ending::kReportBox},
      {"Enter, then a dialog", EnterKey, Ending::kDialog},
      {"composed text, then nothing", ComposedText, Ending::kNothing},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EndingDialog dialog;
    dialog.ending = test.ending;
    Keyboard keyboard;
    dialog.meanwhile = [&] { keyboard.Type(test.typed()); };
    DriveNextRun([&] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      auto* edit = Find<QLineEdit>(ids::kEdit);
      const QString text = edit->text();
      // The user answers the window the handler opens, once it is up.
      QTimer answering;
      QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (top && top != window)
          QTest::keyClick(top, Qt::Key_Escape);
      });
      answering.start(kAnswerPollMs);
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_Return);  // Apply, the default button
      EXPECT_EQ(dialog.answer, test.ending == Ending::kNothing ? 0 : IDCANCEL)
          << "the user's own answer";
      EXPECT_EQ(edit->text(), text);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

// Pages that ask for the usual wizard buttons.
class WizardPage : public CPropertyPage {
 public:
  WizardPage(UINT id, DWORD buttons) : CPropertyPage(id), buttons_(buttons) {}
  BOOL OnSetActive() override {
    GetParentSheet()->SetWizardButtons(buttons_);
    return CPropertyPage::OnSetActive();
  }

 private:
  DWORD buttons_;
};

TEST_F(QtFrontEndTest, WizardShowsTheActivePageWithTheButtonsTheModelEnables) {
  WizardPage first(ids::kPageIds[0], PSWIZB_NEXT);
  WizardPage second(ids::kPageIds[1], PSWIZB_BACK | PSWIZB_FINISH);
  CPropertySheet sheet("Wizard");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.SetWizardMode();
  const auto button = [](int id) { return Find<QPushButton>(id); };
  DriveNextRun([&] {
    QWidget* top = QApplication::activeModalWidget();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), "Page one");
    ASSERT_NE(button(ID_WIZNEXT), nullptr);
    EXPECT_FALSE(button(ID_WIZBACK)->isEnabled());
    EXPECT_TRUE(button(ID_WIZNEXT)->isEnabled());
    EXPECT_TRUE(button(ID_WIZFINISH)->isHidden());
    EXPECT_TRUE(FindWidget("page-301")->isVisible());

    QTest::mouseClick(button(ID_WIZNEXT), Qt::LeftButton);
    EXPECT_EQ(top->windowTitle(), "Page two");
    EXPECT_TRUE(FindWidget("page-302")->isVisible());
    EXPECT_FALSE(FindWidget("page-301", top)->isVisible());
    EXPECT_TRUE(button(ID_WIZBACK)->isEnabled());
    EXPECT_TRUE(button(ID_WIZNEXT)->isHidden());
    EXPECT_TRUE(button(ID_WIZFINISH)->isEnabled());

    QTest::mouseClick(button(ID_WIZBACK), Qt::LeftButton);
    EXPECT_EQ(top->windowTitle(), "Page one");
    QTest::mouseClick(button(ID_WIZNEXT), Qt::LeftButton);
    EXPECT_EQ(top->windowTitle(), "Page two");
    ASSERT_TRUE(button(ID_WIZFINISH)->isEnabled());
    QTest::mouseClick(button(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
}

// A wizard takes the size of its largest page as it opens, also while a
// smaller page shows, and keeps it from page to page.
TEST_F(QtFrontEndTest, AWizardTakesItsLargestPagesSizeOnceAsItOpens) {
  WizardPage small(ids::kPageIds[0], PSWIZB_NEXT);
  WizardPage large(ids::kLargePage, PSWIZB_BACK | PSWIZB_FINISH);
  CPropertySheet sheet("Wizard");
  sheet.AddPage(&small);
  sheet.AddPage(&large);
  sheet.SetWizardMode();
  DriveNextRun([&] {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* pages = FindWidget("pages");
    ASSERT_NE(pages, nullptr);
    const QSize opened = pages->size();
    const QSize window = top->size();
    EXPECT_EQ(FindWidget("page-306"), nullptr) << "the large page is not created yet";
    QTest::mouseClick(Find<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    QWidget* largeView = FindWidget("page-306");
    ASSERT_NE(largeView, nullptr);
    EXPECT_EQ(opened, largeView->size()) << "room for the large page from the start";
    EXPECT_EQ(pages->size(), opened);
    QTest::mouseClick(Find<QPushButton>(ID_WIZBACK), Qt::LeftButton);
    EXPECT_EQ(pages->size(), opened);
    EXPECT_EQ(top->size(), window) << "the window never grows or shrinks";
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// Enter presses the button drawn as the default one: in a dialog its default
// push button; in a wizard Next, else Finish, or a push button that has the
// focus. Escape cancels.
TEST_F(QtFrontEndTest, EnterPressesTheButtonDrawnAsDefaultAndEscapeCancels) {
  ControlsDialog dialog;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    EXPECT_TRUE(Find<QPushButton>(ids::kButton)->isDefault());
    dialog.events.clear();
    QTest::keyClick(Find<QLineEdit>(ids::kEdit), Qt::Key_Return);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"apply"}));
    QTest::keyClick(Find<QLineEdit>(ids::kEdit), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  WizardPage first(ids::kPageIds[0], PSWIZB_NEXT);
  WizardPage second(ids::kPageIds[1], PSWIZB_BACK | PSWIZB_FINISH);
  CPropertySheet sheet("Wizard");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.SetWizardMode();
  const auto button = [](int id) { return Find<QPushButton>(id); };
  const auto pressEnterInEdit = [] {
    auto* edit = Find<QLineEdit>(ids::kPageEdit);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
  };
  DriveNextRun([&] {
    QWidget* top = QApplication::activeModalWidget();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    EXPECT_TRUE(button(ID_WIZNEXT)->isDefault());
    pressEnterInEdit();
    ASSERT_EQ(top->windowTitle(), "Page two") << "Next";
    EXPECT_TRUE(button(ID_WIZFINISH)->isDefault()) << "Finish stands where Next was";
    EXPECT_FALSE(button(ID_WIZNEXT)->isDefault());

    button(ID_WIZBACK)->setFocus();
    EXPECT_TRUE(button(ID_WIZBACK)->isDefault()) << "the focused push button";
    QTest::keyClick(button(ID_WIZBACK), Qt::Key_Return);
    ASSERT_EQ(top->windowTitle(), "Page one");
    QTest::mouseClick(button(ID_WIZNEXT), Qt::LeftButton);
    pressEnterInEdit();
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);

  DriveNextRun([&] { QTest::keyClick(Find<QLineEdit>(ids::kPageEdit), Qt::Key_Escape); });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace platform::ui::qt
