// Enter and Escape in dialogs and property sheets, as a dialog's message loop
// hands them out: the rules live here once, for CDialog, CPropertySheet and
// the front ends that show which button Enter presses.
#include "platform/ui/controls.h"
#include "platform/ui/model.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

bool IsPushButton(const CWnd* window) {
  const auto* button = dynamic_cast<const CButton*>(window);
  if (!button)
    return false;
  const UINT style = button->GetButtonStyle();
  return style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON;
}

bool IsInside(const CWnd& window, const CWnd* control) {
  for (const CWnd* ancestor = control ? control->GetParent() : nullptr; ancestor;
       ancestor = ancestor->GetParent()) {
    if (ancestor == &window)
      return true;
  }
  return false;
}

CWnd* ShownButton(const CWnd& window, int id) {
  CWnd* button = window.GetDlgItem(id);
  return button && button->m_hWnd && button->IsWindowVisible() ? button : nullptr;
}

// The dialog's own default: its first push button with the default style.
CWnd* DefaultPushButton(const CWnd& dialog) {
  for (CWnd* child : WindowAccess::State(dialog).children) {
    if (IsPushButton(child) && static_cast<CButton*>(child)->GetButtonStyle() == BS_DEFPUSHBUTTON)
      return child;
  }
  return nullptr;
}

CWnd* SheetDefault(const CPropertySheet& sheet) {
  if (!sheet.IsWizardMode())
    return ShownButton(sheet, IDOK);
  if (CWnd* next = ShownButton(sheet, ID_WIZNEXT))
    return next;
  return ShownButton(sheet, ID_WIZFINISH);
}

}  // namespace

bool FocusTakesEnter() {
  const CWnd* focus = CWnd::GetFocus();
  return dynamic_cast<const CEdit*>(focus) && (focus->GetStyle() & ES_MULTILINE);
}

CWnd* DefaultButton(const CWnd& window) {
  CWnd* focus = CWnd::GetFocus();
  // A push button with the focus is the default one while it has it.
  if (IsPushButton(focus) && IsInside(window, focus) && focus->IsWindowVisible())
    return focus;
  if (FocusTakesEnter() && IsInside(window, focus))
    return nullptr;
  if (const auto* sheet = dynamic_cast<const CPropertySheet*>(&window))
    return SheetDefault(*sheet);
  return DefaultPushButton(window);
}

bool PressDefaultButton(CWnd& window) {
  CWnd* button = DefaultButton(window);
  // A default button that is disabled takes Enter and does nothing with it.
  if (button && button->IsWindowEnabled())
    static_cast<CButton*>(button)->Click();
  return button != nullptr;
}

}  // namespace platform::ui
