// Data exchange: conversions, checks and binding member controls to the dialog's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/tests/controls_fixture.h"

namespace platform::ui::tests {
namespace {

class DataExchangeTest : public ControlsDialogTest {};

TEST_F(DataExchangeTest, RefusesWhatItCannotConvert) {
  int number = 7;
  dialog_.SetDlgItemText(kNumberEdit, "12");
  {
    CDataExchange dx(&dialog_, TRUE);
    DDX_Text(&dx, kNumberEdit, number);
    EXPECT_FALSE(dx.Failed());
    EXPECT_EQ(number, 12);
  }
  dialog_.SetDlgItemText(kLabel, "12 apples");
  {
    CDataExchange dx(&dialog_, TRUE);
    DDX_Text(&dx, kLabel, number);
    std::string later = "untouched";
    DDX_Text(&dx, kEdit, later);  // after a failure the exchange does nothing more
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(number, 12);
    EXPECT_EQ(later, "untouched");
  }
  ASSERT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"Please enter an integer."}));
  {
    CDataExchange dx(&dialog_, TRUE);
    DDV_MaxChars(&dx, "toolong", 3);
    EXPECT_TRUE(dx.Failed());
  }
  EXPECT_EQ(ui_.MessageTexts().back(), "Please enter no more than 3 characters.");
  {
    CDataExchange dx(&dialog_, FALSE);
    DDX_Text(&dx, 4242, number);
    EXPECT_TRUE(dx.Failed());
  }
  EXPECT_EQ(ui_.Errors().size(), 1u);  // the missing control is reported
}

TEST_F(DataExchangeTest, BindingAControlOfTheWrongKindIsReported) {
  CTreeCtrl wrong;
  CDataExchange dx(&dialog_, FALSE);
  DDX_Control(&dx, kButton, wrong);
  EXPECT_TRUE(dx.Failed());
  EXPECT_EQ(wrong.m_hWnd, nullptr);
  ASSERT_EQ(ui_.Errors().size(), 1u);
  EXPECT_NE(ui_.Errors()[0].find("CTreeCtrl"), std::string::npos);
  // A group box may be bound to a static or a button; any control to a plain CWnd.
  CWnd plain;
  CDataExchange ok(&dialog_, FALSE);
  DDX_Control(&ok, kLabel, plain);
  EXPECT_FALSE(ok.Failed());
  EXPECT_EQ(plain.GetWindowText(), "Label");
}

}  // namespace
}  // namespace platform::ui::tests
