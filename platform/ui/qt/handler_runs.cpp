#include "platform/ui/qt/handler_runs.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <thread>

#include "platform/base/wait_notice.h"

namespace platform::ui::qt {
namespace {

// What a person does with the mouse, the keyboard (keys, and text composed
// through an input method) or the window's close box.
bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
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
  // Reader threads wait for switches too: only the UI thread draws, and only
  // while this object lives (a hook handed on past its life does nothing).
  previousWaitHook_ = SetWaitNoticeHook(
      [this, alive = std::weak_ptr<const bool>(alive_), ui = std::this_thread::get_id()] {
        if (std::this_thread::get_id() == ui && !alive.expired())
          DrawPending();
      });
}

HandlerRuns::~HandlerRuns() {
  SetWaitNoticeHook(std::move(previousWaitHook_));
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
  DropInputMadeMeanwhile();
  if (qApp)
    QApplication::restoreOverrideCursor();
  levels_.pop_back();
  if (levels_.empty())
    undrawn_ = false;  // the event loop draws from here on
}

void HandlerRuns::DropInputMadeMeanwhile() {
  // The window system kept the user's input made meanwhile: it is taken now
  // and dropped (eventFilter), together with whatever else waits.
  const auto held = Clock::now() - levels_.back().since;
  if (qApp && held >= std::chrono::milliseconds(kLongHandlerMs))
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void HandlerRuns::DrawnStateChanged() {
  if (!Busy() || !qApp)
    return;
  if (Clock::now() - lastDrawn_ < std::chrono::milliseconds(kDrawIntervalMs)) {
    undrawn_ = true;
    return;
  }
  Draw();
}

void HandlerRuns::DrawPending() {
  if (undrawn_ && Busy() && qApp)
    Draw();
}

void HandlerRuns::Draw() {
  undrawn_ = false;
  lastDrawn_ = Clock::now();
  bringInStep_();
  // Painted now: the toolkit would paint the changes on a timer of the event
  // loop, which the handler holds. Nothing else runs (no input, no posted
  // task).
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible())
      window->repaint();
  }
}

bool HandlerRuns::eventFilter(QObject* watched, QEvent* event) {
  if (Busy() && IsUserInput(*event))
    return true;
  return QObject::eventFilter(watched, event);
}

HandlerRuns::UserWindow::UserWindow(HandlerRuns& runs)
    : runs_(runs), overHandler_(runs.Busy() && qApp) {
  // What the user did while the handler held the thread was meant for the
  // window under it, not for this one: a key queued during a long Apply must
  // not answer the report the Apply ends with.
  if (overHandler_)
    runs_.DropInputMadeMeanwhile();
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
