// Modal dialogs, message boxes and the scripted front end.
#include <gtest/gtest.h>

#include "platform/ui/testing/scripted_front_end.h"
#include "platform/ui/tests/controls_dialog.h"

namespace platform::ui::tests {
namespace {

// Each test gets a fresh ScriptedFrontEnd and resource scope; ui_ is declared before scope_, so it
// is built first and destroyed last.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : scope_(TestModule()) {}
  ScriptedFrontEnd ui_;
  ResourceScope scope_;
};

// The script runs inside DoModal's modal run, so its checks happen while the dialog is open and
// before DoModal returns.
TEST_F(DialogTest, AScriptDrivesTheDialogAndOkSavesTheData) {
  ControlsDialog dialog;
  dialog.m_text = "initial";
  ui_.ExpectModal([&](ModalDriver& run) {
    EXPECT_EQ(run.Title(), "Controls");
    EXPECT_EQ(run.Text(kEdit), "initial");
    EXPECT_TRUE(run.TypeText(kEdit, "typed"));
    EXPECT_TRUE(run.PickCombo(kCombo, "kvn4520"));
    EXPECT_EQ(run.ComboEntries(kCombo).size(), 3u);
    EXPECT_TRUE(run.ClickButton(kRadio3));
    EXPECT_TRUE(run.ClickButton(kButton));
    EXPECT_FALSE(run.ClickButton(kHiddenButton));
    EXPECT_FALSE(run.PickCombo(kCombo, "missing"));
    // Return presses the default button, which logs the second "apply" instead of closing, so the
    // dialog stays open.
    EXPECT_TRUE(run.PressKey(kEdit, VK_RETURN));  // the default button
    EXPECT_TRUE(run.IsOpen());
    // Only the IDOK command closes with IDOK, and that path writes the controls back into m_text
    // and m_choice (the third radio gives index 2).
    run.Window().SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(run.IsOpen());
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_text, "typed");
  EXPECT_EQ(dialog.m_choice, 2);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"edit change typed", "combo kvn4520",
                                                     "radio 509", "apply", "apply"}));
  // One error each for the hidden button and the missing combo entry.
  EXPECT_EQ(ui_.Errors().size(), 2u);  // the two refused steps
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, EscapeCancels) {
  ControlsDialog dialog;
  ui_.ExpectModal([&](ModalDriver& run) { EXPECT_TRUE(run.PressKey(kEdit, VK_ESCAPE)); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(ui_.Errors().empty());
}

// The error names both the template id and the module from the resource scope, and no modal run
// starts.
TEST_F(DialogTest, AMissingTemplateIsAClearError) {
  CDialog dialog(kMissingDialog);
  EXPECT_EQ(dialog.DoModal(), -1);
  ASSERT_EQ(ui_.Errors().size(), 1u);
  EXPECT_NE(ui_.Errors()[0].find("dialog template 999 not found"), std::string::npos);
  EXPECT_NE(ui_.Errors()[0].find("ui-test-module"), std::string::npos);
  EXPECT_EQ(ui_.ModalRunCount(), 0);
}

// A run with no queued script and a script that leaves the dialog open both end in IDCANCEL, each
// adding one error.
TEST_F(DialogTest, RunsWithoutAScriptOrLeftOpenAreClosedAndReported) {
  ControlsDialog first;
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  ControlsDialog second;
  ui_.ExpectModal([](ModalDriver&) {});
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  ASSERT_EQ(ui_.Errors().size(), 2u);
  EXPECT_NE(ui_.Errors()[0].find("unexpected modal run"), std::string::npos);
  EXPECT_NE(ui_.Errors()[1].find("left \"Controls\" open"), std::string::npos);
}

// A dialog whose button opens another dialog and asks a question.
class NestingDialog : public ControlsDialog {
 public:
  INT_PTR inner = 0;
  int answer = 0;

 protected:
  // This runs inside the outer modal run, so the nested DoModal takes the next queued script and
  // the box takes the next queued answer.
  void OnOpen() {
    ControlsDialog nested;
    inner = nested.DoModal();
    answer = AfxMessageBox("Apply to all?", MB_YESNO | MB_ICONQUESTION);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NestingDialog, ControlsDialog)
ON_BN_CLICKED(kButton, OnOpen)
END_MESSAGE_MAP()

TEST_F(DialogTest, ModalRunsNestAndBoxesTakeTheQueuedAnswers) {
  NestingDialog outer;
  ui_.ExpectModal([&](ModalDriver& run) {
    // The inner script and the answer are queued before the click, so both are waiting when OnOpen
    // needs them.
    ui_.ExpectModal([](ModalDriver& innerRun) { innerRun.PressKey(kEdit, VK_ESCAPE); });
    ui_.QueueAnswer(IDNO);
    EXPECT_TRUE(run.ClickButton(kButton));
    // After the nested run ends, the outer run is current again.
    EXPECT_EQ(run.Title(), "Controls");
    run.PressKey(kEdit, VK_ESCAPE);
  });
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
  EXPECT_EQ(ui_.ModalRunCount(), 2);
  EXPECT_EQ(outer.inner, IDCANCEL);
  EXPECT_EQ(outer.answer, IDNO);
  ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
  const ShownMessageBox& box = ui_.MessageBoxes()[0];
  EXPECT_EQ(box.text, "Apply to all?");
  EXPECT_EQ(box.caption, AppName());
  EXPECT_EQ(box.type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(box.expected);
  EXPECT_TRUE(ui_.Errors().empty());
}

// With nothing queued, each box returns its default button: the first unless MB_DEFBUTTON2 picks
// the second; string 102 supplies the text.
TEST_F(DialogTest, UnqueuedBoxesGetTheirDefaultButton) {
  EXPECT_EQ(AfxMessageBox(102), IDOK);
  EXPECT_EQ(AfxMessageBox("Sure?", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(AfxMessageBox("Retry?", MB_RETRYCANCEL), IDRETRY);
  CWnd owner;
  EXPECT_EQ(owner.MessageBox("Text", "Caption", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{"Please select device!", "Sure?", "Retry?", "Text"}));
  EXPECT_EQ(ui_.UnexpectedBoxes().size(), 4u);
  // CWnd::MessageBox keeps the caption it is given, where AfxMessageBox uses AppName().
  EXPECT_EQ(ui_.MessageBoxes()[3].caption, "Caption");
  EXPECT_TRUE(ui_.Errors().empty());
}

// No ScriptedFrontEnd here: DoModal is cancelled and MB_YESNO yields its first button, IDYES.
TEST(HeadlessFrontEnd, CancelsModalRunsAndAnswersBoxesWithTheirDefault) {
  ResourceScope scope(TestModule());
  ControlsDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(AfxMessageBox("Question", MB_YESNO), IDYES);
}

}  // namespace
}  // namespace platform::ui::tests
