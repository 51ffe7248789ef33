// The Qt front end's message boxes: the text and buttons shown, the answer
// of the button pressed, the wait cursor's arrow over the box, and a box at
// least as wide as its title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <string>

#include "platform/ui/afx.h"
#include "platform/ui/qt/tests/qt_front_end_fixture.h"

namespace platform::ui::qt {
namespace {

using qt::tests::DriveNextRun;
using qt::tests::Find;
using qt::tests::FindWidget;
using qt::tests::QtFrontEndTest;
using qt::tests::WhenModalShows;
namespace ids = platform::ui::tests;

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

}  // namespace
}  // namespace platform::ui::qt
