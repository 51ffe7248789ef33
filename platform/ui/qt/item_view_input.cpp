#include "platform/ui/qt/item_view_input.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/qt/control_view.h"
#include "platform/ui/qt/key_map.h"

namespace platform::ui::qt {

ItemViewInput::ItemViewInput(QAbstractItemView& view, HWND control, PressHandler press)
    : view_(view), control_(control), press_(std::move(press)) {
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
        press_(*static_cast<QMouseEvent*>(event), event->type() == QEvent::MouseButtonDblClick);
      }
      return onItems;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return onItems;
    case QEvent::KeyPress: {
      if (watched != &view_)
        return false;
      const std::optional<UINT> key = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
      if (!key)
        return false;
      if (CWnd* control = CWnd::FromHandle(control_))
        PressKey(*control, *key);
      SettleAfterInput();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::ui::qt
