#include "platform/ui/qt/qt_front_end.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "platform/ui/gdi.h"
#include "platform/ui/qt/control_view.h"
#include "platform/ui/qt/file_dialog_view.h"
#include "platform/ui/qt/message_box_view.h"
#include "platform/ui/qt/window_view.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui::qt {
namespace {

constexpr int kDoneCheckMs = 100;

QtFrontEnd*& Current() {
  static QtFrontEnd* current = nullptr;
  return current;
}

void ShowWaitCursor(bool shown) {
  if (shown)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace

void HandleUserInput(const std::function<void()>& deliver) {
  if (QtFrontEnd* frontEnd = QtFrontEnd::Installed()) {
    frontEnd->HandleInput(deliver);
    return;
  }
  deliver();
  PumpPending();
}

QtFrontEnd::QtFrontEnd() : previous_(SetFrontEnd(this)) {
  Current() = this;
  SetWakeHook([this] { Wake(); });
  SetWaitCursorHook(ShowWaitCursor);
  // The control the user moves the focus to (a click, Tab) has the focus in
  // the model too: Enter and Escape go to it, and the default button follows.
  if (qApp) {
    QObject::connect(qApp, &QApplication::focusChanged, &waker_, [this](QWidget*, QWidget* now) {
      CWnd* control = ControlOfWidget(now);
      if (!control || CWnd::GetFocus() == control)
        return;
      control->SetFocus();
      // Inside a handler (a window brought in step moved the focus) nothing
      // else may run.
      if (!handlerRuns_.Busy())
        Settle();
    });
  }
}

QtFrontEnd::~QtFrontEnd() {
  SetWaitCursorHook({});
  SetWakeHook({});
  Current() = nullptr;
  SetFrontEnd(previous_);
}

QtFrontEnd* QtFrontEnd::Installed() {
  QtFrontEnd* current = Current();
  return current && &CurrentFrontEnd() == current ? current : nullptr;
}

// Any thread, under the UI queue's lock: only posts one wake-up to Qt's loop
// (a post that waits for nothing the UI thread holds).
void QtFrontEnd::Wake() {
  if (wakePending_.exchange(true))
    return;
  QMetaObject::invokeMethod(
      &waker_,
      [this] {
        wakePending_ = false;
        Settle();
      },
      Qt::QueuedConnection);
}

void QtFrontEnd::SyncWindows() {
  for (RunWindow* window : std::vector<RunWindow*>(windows_))
    window->Sync();
}

void QtFrontEnd::HandleInput(const std::function<void()>& deliver) {
  handlerRuns_.Run([&] {
    deliver();
    Settle();
  });
}

void QtFrontEnd::DrawnStateChanged() {
  handlerRuns_.DrawnStateChanged();
}

void QtFrontEnd::Settle() {
  // A task run by the pump may open a nested run or box whose loop settles
  // again; the pump nests, and syncing only reads the model.
  PumpPending();
  SyncWindows();
  for (const ModalLoop& modal : loops_) {
    if (modal.run->IsDone())
      modal.loop->quit();
  }
}

RunWindow* QtFrontEnd::TopWindow() const {
  return windows_.empty() ? nullptr : windows_.back();
}

void QtFrontEnd::RunModal(const ModalRun& run) {
  if (!QApplication::instance()) {
    ReportError("no QApplication to show \"" + run.Window().GetWindowText() +
                "\"; it is cancelled");
    run.Close(IDCANCEL);
    return;
  }
  const HandlerRuns::UserWindow forTheUser(handlerRuns_);
  auto* const opened = new RunWindow(run.Window());
  // Settling runs queued work, which may close and delete the window.
  const QPointer<RunWindow> window = opened;
  opened->setWindowModality(Qt::ApplicationModal);
  opened->SetRunEnded([&run] { return run.IsDone(); });
  windows_.push_back(opened);
  Settle();
  if (window) {
    window->show();
    window->raise();
    window->activateWindow();
  }
  QEventLoop loop;
  const ModalLoop modal{&run, &loop};
  loops_.push_back(modal);
  // Code that ends the run without input or a posted task (a timer of a
  // test) is noticed by this check as well.
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&run, &loop] {
    if (run.IsDone())
      loop.quit();
  });
  check.start(kDoneCheckMs);
  if (!run.IsDone())
    loop.exec();
  std::erase(loops_, modal);
  // The application quit (every loop was told to exit) before the run ended.
  if (!run.IsDone())
    run.Close(IDCANCEL);
  std::erase(windows_, opened);
  if (window) {
    window->hide();
    window->deleteLater();
  }
}

int QtFrontEnd::ShowMessageBox(const MessageBoxRequest& box) {
  if (!QApplication::instance()) {
    ReportError("no QApplication to show the message box: " + box.text);
    return DefaultAnswer(box.type);
  }
  // The box's own loop keeps the queue moving while it is up.
  Settle();
  const HandlerRuns::UserWindow forTheUser(handlerRuns_);
  return ExecMessageBox(box);
}

std::optional<std::string> QtFrontEnd::ShowFileDialog(const FileDialogRequest& dialog) {
  if (!QApplication::instance()) {
    ReportError("no QApplication to show the file dialog; it is cancelled");
    return std::nullopt;
  }
  Settle();
  const HandlerRuns::UserWindow forTheUser(handlerRuns_);
  return ExecFileDialog(dialog);
}

void QtFrontEnd::ReportError(const std::string& text) {
  errors_.push_back(text);
  FrontEnd::ReportError(text);
}

}  // namespace platform::ui::qt
