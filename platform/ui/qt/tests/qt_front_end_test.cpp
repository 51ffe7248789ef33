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
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <thread>

#include "platform/ui/afx.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/tests/controls_dialog.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::qt {
namespace {

using platform::ui::tests::ControlsDialog;
using qt::tests::DriveNextRun;
using qt::tests::FindWidget;
using qt::tests::ProcessUntil;
using qt::tests::WhenModalShows;
namespace ids = platform::ui::tests;

template <class T>
T* Find(int id) {
  return qobject_cast<T*>(FindWidget("ctl-" + std::to_string(id)));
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

// Real keys typed at the window go where the keyboard focus is.
void TypeKeys(const QString& keys) {
  QWindow* window = QApplication::activeModalWidget()->windowHandle();
  for (const QChar key : keys)
    QTest::keyClick(window, key.toLatin1());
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
  EXPECT_EQ(messages, (QStringList{
                          "Error",
                          "300 is not a valid entry. Please specify a value between 0 and 255."}));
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
  DriveNextRun([&] {
    WhenModalShows("message-box", [&] {
      QWidget* box = QApplication::activeModalWidget();
      auto* asBox = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(asBox, nullptr);
      shownText = asBox->text();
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
  shownButtons.sort();
  EXPECT_EQ(shownButtons, (QStringList{"box-2", "box-6", "box-7"}));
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
