/*
 * Stops Qt from acting on an item view's input and hands that input to the control instead. Mouse
 * presses on the viewport and known key presses on the view go through HandleUserInput. Mouse
 * events on the viewport are consumed, so Qt's own selection and dragging never run. The control
 * is looked up by its handle on each event, so input for a control that is gone is dropped.
 */
#include "platform/ui/qt/item_view_input.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/qt/control_view.h"
#include "platform/ui/qt/key_map.h"

namespace platform::ui::qt {

ItemViewInput::ItemViewInput(QAbstractItemView& view, HWND control, SpotOf spotOf)
    : view_(view), control_(control), spotOf_(std::move(spotOf)) {
  // The viewport receives the mouse events, and the view itself receives focus and key events.
  view.viewport()->installEventFilter(this);
  view.installEventFilter(this);
}

bool ItemViewInput::eventFilter(QObject* watched, QEvent* event) {
  const bool onItems = watched == view_.viewport();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (onItems) {
        view_.setFocus();
        Press(*static_cast<QMouseEvent*>(event), event->type() == QEvent::MouseButtonDblClick);
      }
      // Presses on the items are consumed; presses elsewhere on the view go on to Qt.
      return onItems;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // Swallowed so that Qt starts no drag selection of its own.
      return onItems;
    case QEvent::FocusIn: {
      if (watched != &view_)
        return false;
      // Tabbing in gives the keys a row to act on (and the frame to show).
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Focus that comes from a mouse press is not handled here, because the press itself reaches
      // the control.
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        HandleUserInput([this] {
          if (CWnd* control = CWnd::FromHandle(control_))
            TakeKeyboardFocus(*control);
        });
      }
      // Repaints so that the list's focus frame appears or disappears with the focus.
      view_.viewport()->update();
      return false;
    }
    case QEvent::FocusOut:
      if (watched == &view_)
        view_.viewport()->update();
      return false;
    case QEvent::KeyPress: {
      if (watched != &view_)
        return false;
      const std::optional<UINT> key = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
      // Keys the controls do not know, Tab among them, go on to Qt.
      if (!key)
        return false;
      HandleUserInput([&] {
        if (CWnd* control = CWnd::FromHandle(control_))
          PressKey(*control, *key);
      });
      return true;
    }
    default:
      return false;
  }
}

void ItemViewInput::Press(const QMouseEvent& event, bool again) {
  CWnd* control = CWnd::FromHandle(control_);
  if (!control)
    return;
  const std::optional<CPoint> point = spotOf_(*control, event.position().toPoint());
  // A control of another kind gets no press.
  if (!point)
    return;
  const MouseButton button =
      event.button() == Qt::RightButton ? MouseButton::kRight : MouseButton::kLeft;
  const WPARAM keys = PressKeysOf(event.modifiers());
  HandleUserInput([&] {
    if (!CWnd::FromHandle(control_))
      return;
    // The second press of a double press goes to the control as a press again.
    if (again)
      PressMouseAgain(*control, *point, button, keys);
    else
      PressMouse(*control, *point, button, false, keys);
  });
}

}  // namespace platform::ui::qt
