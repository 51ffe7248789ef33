// Takes the mouse and keyboard input of an item view (the table of a list,
// the tree of a tree control) away from Qt: the control decides what a press
// or a key does, and the view only shows the result. A press goes to the
// control as a press (button, Ctrl/Shift, second press of a double press) at
// the spot of its own geometry that the owner finds for the screen spot;
// keys the controls know go to the control as key presses. Either is
// followed by a settle. Tab and Shift+Tab are not the control's: they move
// the focus on; the keyboard focus arriving that way is the control's
// (TakeKeyboardFocus). UI thread.
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <functional>
#include <optional>

#include "platform/ui/model.h"

class QMouseEvent;

namespace platform::ui::qt {

class ItemViewInput : public QObject {
 public:
  // The spot of the control's own geometry for a press at `at` (viewport
  // coordinates); nothing when the control is not of the owner's kind.
  using SpotOf = std::function<std::optional<CPoint>(CWnd& control, QPoint at)>;

  ItemViewInput(QAbstractItemView& view, HWND control, SpotOf spotOf);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // `again`: the second press of a double press.
  void Press(const QMouseEvent& event, bool again);

  QAbstractItemView& view_;
  HWND control_;
  SpotOf spotOf_;
};

}  // namespace platform::ui::qt
