#include "platform/ui/qt/handler_runs.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace platform::ui::qt {
namespace {

// What a person does with the mouse, the keyboard or the window's close box.
bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    case QEvent::Close:
      return event.spontaneous();
    default:
      return false;
  }
}

}  // namespace

HandlerRuns::HandlerRuns(std::function<void()> bringInStep) : bringInStep_(std::move(bringInStep)) {
  if (qApp)
    qApp->installEventFilter(this);
}

HandlerRuns::~HandlerRuns() {
  if (qApp)
    qApp->removeEventFilter(this);
}

bool HandlerRuns::Busy() const {
  return !levels_.empty() && levels_.back().handler;
}

void HandlerRuns::Run(const std::function<void()>& deliver) {
  levels_.push_back({true, Clock::now()});
  if (qApp)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  deliver();
  // The window system kept the user's input made meanwhile: it is taken now
  // and dropped (eventFilter), together with whatever else waits.
  const auto held = Clock::now() - levels_.back().since;
  if (qApp && held >= std::chrono::milliseconds(kLongHandlerMs))
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (qApp)
    QApplication::restoreOverrideCursor();
  levels_.pop_back();
}

void HandlerRuns::DrawnStateChanged() {
  if (!Busy() || !qApp)
    return;
  const Clock::time_point now = Clock::now();
  if (now - lastDrawn_ < std::chrono::milliseconds(kDrawIntervalMs))
    return;
  lastDrawn_ = now;
  bringInStep_();
  // Only the repaints the changes asked for: no input, no posted task.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

bool HandlerRuns::eventFilter(QObject* watched, QEvent* event) {
  if (Busy() && IsUserInput(*event))
    return true;
  return QObject::eventFilter(watched, event);
}

HandlerRuns::UserWindow::UserWindow(HandlerRuns& runs)
    : runs_(runs), overHandler_(runs.Busy() && qApp) {
  runs_.levels_.push_back({false, Clock::now()});
  if (overHandler_)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

HandlerRuns::UserWindow::~UserWindow() {
  if (overHandler_)
    QApplication::restoreOverrideCursor();
  runs_.levels_.pop_back();
  // The user had the thread while the window was up.
  if (!runs_.levels_.empty() && runs_.levels_.back().handler)
    runs_.levels_.back().since = Clock::now();
}

}  // namespace platform::ui::qt
