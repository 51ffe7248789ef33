// The Qt front end's wizards and default buttons: the active page with the
// buttons the model enables, the size of the largest page taken once, and
// Enter pressing the button drawn as the default one (Escape cancelling).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTest>

#include "platform/ui/afx.h"
#include "platform/ui/qt/tests/qt_front_end_fixture.h"
#include "platform/ui/tests/controls_dialog.h"

namespace platform::ui::qt {
namespace {

using platform::ui::tests::ControlsDialog;
using qt::tests::DriveNextRun;
using qt::tests::Find;
using qt::tests::FindWidget;
using qt::tests::QtFrontEndTest;
namespace ids = platform::ui::tests;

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
