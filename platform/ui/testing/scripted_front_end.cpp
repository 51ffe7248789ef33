/*
 * Plays the user for the UI layer: each modal run, message box and file dialog takes the next
 * entry of its own queue, which the test fills beforehand, and each box and file dialog shown is
 * recorded for later checks. Faults go into errors_ instead of stopping the test. The object
 * installs itself as the front end on construction and hands back what it replaced on destruction.
 */
#include "platform/ui/testing/scripted_front_end.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/reader_slot.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

// Whatever SetFrontEnd returns is kept in previous_ and passed back to SetFrontEnd in the
// destructor.
ScriptedFrontEnd::ScriptedFrontEnd() : previous_(SetFrontEnd(this)) {}

ScriptedFrontEnd::~ScriptedFrontEnd() {
  SetFrontEnd(previous_);
  // The wizards this script ran may have left superseded readers running;
  // none may outlive the test (the next test's switches, the process's
  // end).
  (void)WaitForReaderThreads(kReaderThreadsLimit);
}

void ScriptedFrontEnd::ExpectModal(Script script) {
  scripts_.push_back(std::move(script));
}

void ScriptedFrontEnd::QueueAnswer(int answer) {
  answers_.push_back(answer);
}

void ScriptedFrontEnd::QueueFileAnswer(std::optional<std::string> path) {
  fileAnswers_.push_back(std::move(path));
}

std::vector<std::string> ScriptedFrontEnd::MessageTexts() const {
  std::vector<std::string> texts;
  for (const ShownMessageBox& box : boxes_)
    texts.push_back(box.text);
  return texts;
}

std::vector<ShownMessageBox> ScriptedFrontEnd::UnexpectedBoxes() const {
  std::vector<ShownMessageBox> unexpected;
  for (const ShownMessageBox& box : boxes_) {
    if (!box.expected)
      unexpected.push_back(box);
  }
  return unexpected;
}

void ScriptedFrontEnd::RunModal(const ModalRun& run) {
  ++modalRuns_;
  // Posted work is run first, so the script reads the window as it stands after it.
  PumpPending();
  if (scripts_.empty()) {
    errors_.push_back("unexpected modal run of \"" + run.Window().GetWindowText() + "\"");
    run.Close(IDCANCEL);
    return;
  }
  // The script is taken off the queue before it runs, so a modal run it opens itself gets the next
  // script, not this one.
  Script script = std::move(scripts_.front());
  scripts_.pop_front();
  ModalDriver driver(run, *this);
  script(driver);
  if (!run.IsDone()) {
    errors_.push_back("the script left \"" + run.Window().GetWindowText() + "\" open");
    // Closing with IDCANCEL lets DoModal return even when the script forgot to close the run.
    run.Close(IDCANCEL);
  }
}

int ScriptedFrontEnd::ShowMessageBox(const MessageBoxRequest& box) {
  // A box's own loop keeps the queue moving while it is up.
  PumpPending();
  // expected is taken before the queue is touched: true only when an answer was waiting.
  ShownMessageBox shown{box.text, box.caption, box.type, 0, !answers_.empty()};
  if (answers_.empty()) {
    shown.answer = DefaultAnswer(box.type);
  } else {
    shown.answer = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back(shown);
  return shown.answer;
}

std::optional<std::string> ScriptedFrontEnd::ShowFileDialog(const FileDialogRequest& dialog) {
  PumpPending();
  // The answer starts empty, so a dialog without a queued answer reads as cancelled.
  ShownFileDialog shown{dialog, std::nullopt, !fileAnswers_.empty()};
  if (!fileAnswers_.empty()) {
    shown.answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
  }
  fileDialogs_.push_back(shown);
  return shown.answer;
}

void ScriptedFrontEnd::ReportError(const std::string& text) {
  errors_.push_back(text);
}

}  // namespace platform::ui
