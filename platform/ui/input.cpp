#include "platform/ui/cursor_state.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/model.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

// Offers the message to the target and each ancestor, innermost first, as a
// message loop does before it dispatches; then the target handles it.
void Deliver(CWnd& target, MSG& msg) {
  for (CWnd* window = &target; window; window = window->GetParent()) {
    if (window->PreTranslateMessage(&msg))
      return;
  }
  // A pre-translation may have destroyed the target (a page that closed the run).
  if (CWnd* still = LookupWindow(msg.hwnd))
    still->SendMessage(msg.message, msg.wParam, msg.lParam);
}

bool Reachable(const CWnd& target) {
  return target.m_hWnd && target.IsWindowVisible() && target.IsWindowEnabled();
}

MSG PressMessage(CWnd& target, CPoint point, MouseButton button, WPARAM keys) {
  const bool left = button == MouseButton::kLeft;
  MSG msg;
  msg.hwnd = target.m_hWnd;
  msg.wParam = (left ? MK_LBUTTON : MK_RBUTTON) | (keys & (MK_CONTROL | MK_SHIFT));
  msg.lParam = MAKELPARAM(point.x, point.y);
  msg.pt = point;
  target.ClientToScreen(&msg.pt);
  RecordPointer(msg.pt);
  msg.message = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
  return msg;
}

UINT DoublePressMessage(MouseButton button) {
  return button == MouseButton::kLeft ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
}

}  // namespace

bool PressMouse(CWnd& target, CPoint point, MouseButton button, bool doubleClick, WPARAM keys) {
  if (!Reachable(target))
    return false;
  MSG msg = PressMessage(target, point, button, keys);
  Deliver(target, msg);
  if (doubleClick && LookupWindow(msg.hwnd)) {
    msg.message = DoublePressMessage(button);
    Deliver(target, msg);
  }
  return true;
}

bool PressMouseAgain(CWnd& target, CPoint point, MouseButton button, WPARAM keys) {
  if (!Reachable(target))
    return false;
  MSG msg = PressMessage(target, point, button, keys);
  msg.message = DoublePressMessage(button);
  Deliver(target, msg);
  return true;
}

std::vector<CWnd*> ChildrenOf(const CWnd& window) {
  return ChildrenOfWindow(window);
}

std::optional<LOGFONT> FontOf(const CWnd& window) {
  return WindowAccess::State(window).fontDescription;
}

bool PressKey(CWnd& target, UINT virtualKey) {
  if (!Reachable(target))
    return false;
  target.SetFocus();
  MSG msg;
  msg.hwnd = target.m_hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = virtualKey;
  Deliver(target, msg);
  return true;
}

void TakeKeyboardFocus(CWnd& target) {
  target.SetFocus();
  auto* list = dynamic_cast<CListCtrl*>(&target);
  if (!list || list->GetItemCount() == 0 || list->GetNextItem(-1, LVNI_FOCUSED) >= 0)
    return;
  // The frame only: the selection stays what the user and the page made it.
  const int selected = list->GetNextItem(-1, LVNI_SELECTED);
  const int row = selected >= 0 ? selected : 0;
  list->SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
  list->EnsureVisible(row, FALSE);
}

}  // namespace platform::ui
