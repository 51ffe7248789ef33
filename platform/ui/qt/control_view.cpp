/*
 * Gives each model control a widget that carries the control's handle as a property, and keeps
 * that widget in step with the control's window state on each Sync. MakeControlView picks the view
 * by the control's UiKind. ControlOfWidget walks from any inner widget up to the control it
 * belongs to. Sync hides the widget once the handle no longer resolves, and it runs the kind's
 * SyncContent before visibility is applied.
 */
#include "platform/ui/qt/control_view.h"

#include "platform/ui/qt/list_view.h"
#include "platform/ui/qt/simple_views.h"
#include "platform/ui/qt/tree_view.h"
#include "platform/ui/window_state.h"

namespace platform::ui::qt {

namespace {

// The property that ties a widget to the handle of its control.
constexpr const char* kHandleProperty = "orvexControl";

}  // namespace

ControlView::ControlView(CWnd& control, QWidget* widget)
    : hwnd_(control.m_hWnd), widget_(widget), ownFocusPolicy_(widget->focusPolicy()) {
  widget->setObjectName(QStringLiteral("ctl-%1").arg(control.GetDlgCtrlID()));
  widget->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd_)));
}

// The first ancestor that carries the property decides the result, so a click on an inner widget
// (an address field, say) resolves to its control.
CWnd* ControlOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant handle = widget->property(kHandleProperty);
    if (handle.isValid())
      return CWnd::FromHandle(reinterpret_cast<HWND>(handle.value<quintptr>()));
  }
  return nullptr;
}

ControlView::~ControlView() {
  // The widget may be inside one of its own signal handlers.
  if (widget_) {
    // Hiding takes the widget off screen at once, because the deletion itself waits for the event
    // loop.
    widget_->hide();
    widget_->deleteLater();
  }
}

void ControlView::Sync(const DialogMetrics& metrics) {
  CWnd* control = Control();
  // The widget lives through the whole sync once it is there.
  QWidget* const widget = widget_;
  if (!widget)
    return;
  // A control destroyed by page code leaves only a hidden widget.
  if (!control) {
    widget->hide();
    return;
  }
  const WindowState& state = WindowAccess::State(*control);
  if (!placedByOwner_) {
    const QRect wanted = Placement(metrics.Map(state.rect));
    if (widget->geometry() != wanted)
      widget->setGeometry(wanted);
  }
  if (state.fontDescription) {
    const QFont font = FontFromDescription(*state.fontDescription);
    if (widget->font() != font)
      widget->setFont(font);
  }
  // Tab passes by a control that is no tab stop, as a dialog's Tab does.
  const Qt::FocusPolicy focusPolicy =
      (state.style & WS_TABSTOP) || !(ownFocusPolicy_ & Qt::TabFocus) ? ownFocusPolicy_
                                                                      : Qt::ClickFocus;
  // For example, a widget with StrongFocus whose control lacks WS_TABSTOP gets ClickFocus. A
  // widget whose own policy has no TabFocus bit keeps that policy.
  if (widget->focusPolicy() != focusPolicy)
    widget->setFocusPolicy(focusPolicy);
  const bool enabled = (state.style & WS_DISABLED) == 0;
  if (widget->isEnabled() != enabled)
    widget->setEnabled(enabled);
  // This runs while the widget still has its old visibility, so a widget being shown appears with
  // its content already set.
  SyncContent(*control, metrics);
  const bool shown = (state.style & WS_VISIBLE) != 0;
  // isHidden is the widget's own flag, so a widget under a hidden parent is still compared
  // correctly.
  if (widget->isHidden() == shown)
    widget->setVisible(shown);
}

bool PressCentre(HWND handle) {
  if (!CWnd::FromHandle(handle))
    return false;
  bool pressed = false;
  HandleUserInput([&] {
    // The handle is resolved again inside the run: the earlier check only skips the run for a
    // control that is already gone.
    if (CWnd* control = CWnd::FromHandle(handle)) {
      CRect client;
      control->GetClientRect(&client);
      pressed = PressMouse(*control, client.CenterPoint());
    }
  });
  return pressed;
}

// For example, "&File" becomes "File" and "A&&B" becomes "A&B". A trailing "&" has nothing after
// it and is kept.
QString WithoutAccessMarks(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    shown += text[i];
  }
  return QString::fromStdString(shown);
}

}  // namespace platform::ui::qt

namespace platform::ui::qt {

std::unique_ptr<ControlView> MakeControlView(CWnd& control, QWidget* parent) {
  switch (control.UiKind()) {
    case WindowKind::kListCtrl:
      return MakeListView(control, parent);
    case WindowKind::kTree:
      return MakeTreeView(control, parent);
    default:
      return MakeSimpleView(control, parent);
  }
}

}  // namespace platform::ui::qt
