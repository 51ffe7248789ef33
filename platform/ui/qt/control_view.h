// One control of the model shown as a widget. The view keeps the control's
// handle, never a pointer to it: a control destroyed by page code leaves a
// view whose next Sync finds nothing and hides it. User input on the widget
// goes to the control through the model's input entry points
// (platform/ui/model.h) or the controls' own user actions (Type, Pick), as
// the scripted front end drives them; then the front end settles (pumps the
// UI queue and brings every open view in step). UI thread.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/model.h"
#include "platform/ui/qt/dialog_metrics.h"

namespace platform::ui::qt {

class ControlView {
 public:
  // `widget` becomes the view's; its object name is "ctl-<control id>".
  ControlView(CWnd& control, QWidget* widget);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  [[nodiscard]] HWND Handle() const { return hwnd_; }
  [[nodiscard]] QWidget* Widget() const { return widget_; }
  // The widget that takes the keyboard focus when the control has it (a
  // control of several widgets: the one the model's state names).
  [[nodiscard]] virtual QWidget* FocusWidget() const { return widget_; }
  // The live control, or null once it is destroyed.
  [[nodiscard]] CWnd* Control() const { return CWnd::FromHandle(hwnd_); }

  // Brings the widget in step with the control: position (unless the owner
  // lays it out), shown and enabled state, font, whether Tab stops at it
  // (WS_TABSTOP; a click still gives it the focus), then the kind's own state.
  void Sync(const DialogMetrics& metrics);
  // The owner places the widget itself (the buttons of a sheet).
  void SetPlacedByOwner() { placedByOwner_ = true; }

 protected:
  virtual void SyncContent(CWnd& control, const DialogMetrics& metrics) = 0;
  // The screen rectangle for the control's model rectangle (a kind whose
  // widget needs another height adjusts it).
  virtual QRect Placement(const QRect& mapped) const { return mapped; }

 private:
  HWND hwnd_;
  QPointer<QWidget> widget_;
  Qt::FocusPolicy ownFocusPolicy_;  // the widget's kind's, for a tab stop
  bool placedByOwner_ = false;
};

// A view for the control's kind; null for kinds that have no widget of their
// own (pages and dialogs are shown by their own views, a header by its list).
[[nodiscard]] std::unique_ptr<ControlView> MakeControlView(CWnd& control, QWidget* parent);

// Hands one action of the user to the model: `deliver` calls the model's input
// entry point. It runs as a handler run of the installed Qt front end
// (QtFrontEnd::HandleInput: busy cursor, progress drawn, input meanwhile
// dropped), which then pumps the UI thread's queue and brings every open
// window in step.
void HandleUserInput(const std::function<void()>& deliver);

// The control a widget shows (the widget or its nearest ancestor that is a
// control's widget); null when none or when the control is gone.
[[nodiscard]] CWnd* ControlOfWidget(const QWidget* widget);

// A left press in the middle of the control, as the scripted front end
// clicks; then settles. FALSE when the control is gone, hidden or disabled.
bool PressCentre(HWND control);

// Text of a label or group box as shown: "&" marks dropped, "&&" kept as one.
[[nodiscard]] QString WithoutAccessMarks(const std::string& text);

}  // namespace platform::ui::qt
