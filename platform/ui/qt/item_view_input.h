// Takes the mouse and keyboard input of an item view (the table of a list,
// the tree of a tree control) away from Qt: the control decides what a press
// or a key does, and the view only shows the result. Presses go to the
// owner's handler (which translates the spot into the control's geometry);
// keys the controls know go to the control as key presses. UI thread.
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <functional>

#include "platform/ui/win_types.h"

class QMouseEvent;

namespace platform::ui::qt {

class ItemViewInput : public QObject {
 public:
  // `again`: the second press of a double press.
  using PressHandler = std::function<void(const QMouseEvent& event, bool again)>;

  ItemViewInput(QAbstractItemView& view, HWND control, PressHandler press);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView& view_;
  HWND control_;
  PressHandler press_;
};

}  // namespace platform::ui::qt
