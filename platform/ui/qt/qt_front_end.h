// The graphical front end on Qt Widgets. It installs itself as the process's
// front end for its lifetime (as the scripted one does) and needs a
// QApplication that lives longer than it.
//
//   QApplication app(argc, argv);
//   platform::ui::qt::QtFrontEnd frontEnd;
//   plugin->Execute(0);          // the wizard shows; returns when it closes
//
// - RunModal shows the dialog or sheet as a modal window and runs Qt's event
//   loop until the run ends; runs nest. Every user action on a widget goes to
//   the model's input entry points (platform/ui/model.h) or the controls'
//   user actions, then the UI thread's queue is pumped and every open window
//   is brought in step with the model. Posted tasks (reader rows, wizard
//   buttons) wake the event loop through the UI thread's wake hook.
// - ShowMessageBox shows a modal message box with the box's text, caption
//   and buttons and returns the button pressed.
// - ShowFileDialog shows a modal file dialog (file_dialog_view.h).
// - The user's input is handed to the model as a handler run (HandleInput,
//   handler_runs.h): while page code handling it runs, the cursor is the
//   wait cursor, progress bars and texts it sets are drawn as they change,
//   and the user's clicks and keys made meanwhile are dropped. The handlers
//   stay synchronous.
// - While the model shows the wait cursor, the application's cursor is the
//   wait cursor. The keyboard focus and the model's focus follow each other.
// - When Qt's application quits during a run, the run is closed with IDCANCEL.
// Everything on the UI thread (the thread of the QApplication).
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/front_end.h"
#include "platform/ui/qt/handler_runs.h"

class QEventLoop;

namespace platform::ui::qt {

class RunWindow;

class QtFrontEnd : public FrontEnd {
 public:
  QtFrontEnd();
  ~QtFrontEnd() override;
  QtFrontEnd(const QtFrontEnd&) = delete;
  QtFrontEnd& operator=(const QtFrontEnd&) = delete;

  void RunModal(const ModalRun& run) override;
  int ShowMessageBox(const MessageBoxRequest& box) override;
  std::optional<std::string> ShowFileDialog(const FileDialogRequest& dialog) override;
  // Writes the fault to standard error and keeps it (Errors()).
  void ReportError(const std::string& text) override;
  // Draws the change at once while a handler runs.
  void DrawnStateChanged() override;

  // Runs `deliver`, which hands one user action to the model, as a handler
  // run, and settles.
  void HandleInput(const std::function<void()>& deliver);
  // Pumps the UI thread's queue and brings every open window in step.
  void Settle();
  // The innermost open modal window; null when none is open.
  [[nodiscard]] RunWindow* TopWindow() const;
  [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }

  // The installed Qt front end, if the current front end is one.
  static QtFrontEnd* Installed();

 private:
  void Wake();
  // Brings every open window in step with the model (no pumping).
  void SyncWindows();

  struct ModalLoop {
    const ModalRun* run;
    QEventLoop* loop;
    friend bool operator==(const ModalLoop&, const ModalLoop&) = default;
  };

  FrontEnd* previous_;
  QObject waker_;
  std::atomic<bool> wakePending_{false};
  std::vector<RunWindow*> windows_;
  std::vector<ModalLoop> loops_;  // innermost last
  std::vector<std::string> errors_;
  HandlerRuns handlerRuns_{[this] { SyncWindows(); }};
};

}  // namespace platform::ui::qt
