// The front end: what shows the windows to a user. Every modal run (dialog or
// property sheet) and every message box of the process goes through the one
// installed front end. The scripted front end (platform/ui/testing/) drives
// tests; a graphical one renders the same window model.
//
// Contract for implementations (all calls on the UI thread):
// - RunModal returns once run.IsDone(); until then it lets the user act on
//   the window (through the window model's input entry points,
//   platform/ui/model.h) and keeps pumping the UI thread's queue. When it
//   cannot go on it calls run.Close(IDCANCEL) (which runs no page handler)
//   and returns. Modal runs nest (a page may open a dialog).
// - ShowMessageBox returns the answer: one of the buttons of the box's type.
// - ShowFileDialog returns the path the user chose, or nothing for Cancel.
// - A front end that sleeps in its own event loop learns of posted tasks
//   through platform::ui::SetWakeHook (ui_thread.h).
// - ReportError receives faults of the layer's use (a missing template, a
//   control bound to the wrong kind, a script step the user could not do).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/basic_types.h"
#include "platform/ui/message_box_types.h"

class CWnd;

namespace platform::ui {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = MB_OK;
};

// The answer a user would give by pressing the box's default button.
int DefaultAnswer(UINT type);

// One modal run: the dialog or sheet being run.
class ModalRun {
 public:
  ModalRun(CWnd& window, std::function<bool()> done, std::function<void(int)> close)
      : window_(window), done_(std::move(done)), close_(std::move(close)) {}
  CWnd& Window() const { return window_; }
  bool IsDone() const { return done_(); }
  // Ends the run with `result` without running handlers.
  void Close(int result) const { close_(result); }

 private:
  CWnd& window_;
  std::function<bool()> done_;
  std::function<void(int)> close_;
};

// The state of a dialog's or sheet's modal run.
class ModalState {
 public:
  bool IsEnded() const { return ended_; }
  int Result() const { return result_; }
  void End(int result) {
    result_ = result;
    ended_ = true;
  }
  // Hands `window` to the front end until End; a run the front end leaves
  // open is reported (`what` names it) and ends with IDCANCEL.
  void Run(CWnd& window, const std::string& what);
  void Reset() { *this = ModalState(); }

 private:
  bool ended_ = false;
  int result_ = 0;
};

struct FileDialogRequest;  // file_dialog.h

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual void RunModal(const ModalRun& run) = 0;
  virtual int ShowMessageBox(const MessageBoxRequest& box) = 0;
  // Base: reports that nothing can show it and answers Cancel.
  virtual std::optional<std::string> ShowFileDialog(const FileDialogRequest& dialog);
  virtual void ReportError(const std::string& text);  // base: standard error
  // Something drawn changed: a progress bar's range or position, a window's
  // text, a list cell's text, a window shown, hidden, enabled or disabled.
  // Base: nothing. A front end that brings its
  // windows in step between the user's inputs draws such changes while page
  // code handling an input still runs (a long Apply).
  virtual void DrawnStateChanged() {}
};

// Installs `frontEnd` (not owned; null restores the built-in one, which
// closes every modal run with IDCANCEL and answers every box with its default
// button, reporting both to standard error). Returns the previous one.
FrontEnd* SetFrontEnd(FrontEnd* frontEnd);
FrontEnd& CurrentFrontEnd();
// Reports a fault to the current front end.
void ReportUiError(const std::string& text);
// Tells the current front end that something drawn changed (DrawnStateChanged).
void NoteDrawnChange();

}  // namespace platform::ui
