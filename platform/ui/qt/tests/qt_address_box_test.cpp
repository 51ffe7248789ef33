// The Qt front end's address box driven through real keys and clicks: four
// fields of digits, the focus following the control's caret, Tab and
// Shift+Tab leaving the box, a field above 255 corrected with the control's
// message, and the arrows and Backspace moving between fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <string>
#include <string_view>

#include "platform/ui/afx.h"
#include "platform/ui/qt/tests/qt_front_end_fixture.h"
#include "platform/ui/tests/controls_dialog.h"

namespace platform::ui::qt {
namespace {

using platform::ui::tests::ControlsDialog;
using qt::tests::DriveNextRun;
using qt::tests::Find;
using qt::tests::FindWidget;
using qt::tests::ProcessUntil;
using qt::tests::QtFrontEndTest;
using qt::tests::TypeKeys;
using qt::tests::WhenModalShows;
namespace ids = platform::ui::tests;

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

}  // namespace
}  // namespace platform::ui::qt
