// The scripted front end for tests: plays the user. It installs itself as
// the process's front end for its lifetime.
//
//   platform::ui::ScriptedFrontEnd ui;
//   ui.ExpectModal([&](platform::ui::ModalDriver& run) {
//     EXPECT_EQ(run.PageCaption(), "Traffic Segmentation:Device List");
//     EXPECT_TRUE(run.ClickTreeItem(215, {"Root", "Domain 1", "Floor 2"}));
//     EXPECT_TRUE(run.ClickListCell(216, 0, 1));
//     ui.QueueAnswer(IDOK);                      // for the box Next will show
//     EXPECT_TRUE(run.PressNext());
//     EXPECT_EQ(ui.MessageBoxes().back().text, "Please select device!");
//     EXPECT_TRUE(run.PressCancel());
//   });
//   plugin->Execute(0);                          // DoModal runs the script
//   EXPECT_TRUE(ui.Errors().empty());
//
// Each modal run takes the next queued script; it runs on the UI thread inside
// DoModal. Every action is refused (false, and recorded in Errors()) when a
// user could not do it (hidden or disabled control, no such item); after each
// action the UI queue is pumped (posted wizard buttons, rows of readers that
// have already arrived). A run the script leaves open is closed with IDCANCEL
// and recorded as an error; a modal run without a script is recorded and
// closed with IDCANCEL. Message boxes take the queued answers in order; a box
// without a queued answer is answered with its default button and recorded
// with expected == false (UnexpectedBoxes()); it is not an error. File
// dialogs take the queued file answers in order (a path, or nothing for
// Cancel); one without a queued answer is cancelled and recorded with
// expected == false.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/file_dialog.h"
#include "platform/ui/front_end.h"
#include "platform/ui/testing/modal_driver.h"

namespace platform::ui {

struct ShownMessageBox {
  std::string text;
  std::string caption;
  UINT type = MB_OK;
  int answer = 0;
  bool expected = true;  // false: no answer was queued for it
};

struct ShownFileDialog {
  FileDialogRequest request;
  std::optional<std::string> answer;  // nothing: cancelled
  bool expected = true;               // false: no answer was queued for it
};

class ScriptedFrontEnd : public FrontEnd {
 public:
  using Script = std::function<void(ModalDriver&)>;

  ScriptedFrontEnd();
  ~ScriptedFrontEnd() override;
  ScriptedFrontEnd(const ScriptedFrontEnd&) = delete;
  ScriptedFrontEnd& operator=(const ScriptedFrontEnd&) = delete;

  // The script for the next modal run (queued in order).
  void ExpectModal(Script script);
  // The answer for the next message box (queued in order).
  void QueueAnswer(int answer);
  // The answer for the next file dialog (queued in order): the chosen path,
  // or nothing to cancel it.
  void QueueFileAnswer(std::optional<std::string> path);

  const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }
  std::vector<std::string> MessageTexts() const;
  // The boxes no answer was queued for.
  std::vector<ShownMessageBox> UnexpectedBoxes() const;
  void ClearMessageBoxes() { boxes_.clear(); }
  const std::vector<ShownFileDialog>& FileDialogs() const { return fileDialogs_; }
  // Faults: refused steps, unexpected modal runs, runs left open, the
  // layer's own error reports.
  const std::vector<std::string>& Errors() const { return errors_; }
  int ModalRunCount() const { return modalRuns_; }
  std::size_t PendingScripts() const { return scripts_.size(); }
  std::size_t PendingAnswers() const { return answers_.size(); }

  void RunModal(const ModalRun& run) override;
  int ShowMessageBox(const MessageBoxRequest& box) override;
  std::optional<std::string> ShowFileDialog(const FileDialogRequest& dialog) override;
  void ReportError(const std::string& text) override;

 private:
  friend class ModalDriver;
  FrontEnd* previous_;
  std::deque<Script> scripts_;
  std::deque<int> answers_;
  std::vector<ShownMessageBox> boxes_;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::vector<ShownFileDialog> fileDialogs_;
  std::vector<std::string> errors_;
  int modalRuns_ = 0;
};

}  // namespace platform::ui
