// What front ends use of the window model besides the MFC-shaped members:
// the window tree, recorded fonts, and the user's input entry points. UI thread.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

class CDialog;

namespace platform::ui {

// The children of a window in creation order (for a running sheet: its
// buttons and the created pages).
std::vector<CWnd*> ChildrenOf(const CWnd& window);
// The description of the font set on the window, if any.
std::optional<LOGFONT> FontOf(const CWnd& window);

// What the template of a dialog or page gives its window, known before the
// window is created (a wizard sheet takes its size from its largest page as
// it opens): the client size in pixels and the font (nothing without a FONT
// line). Nothing when the template is missing.
struct TemplateFrame {
  int width = 0;
  int height = 0;
  std::optional<LOGFONT> font;
};
std::optional<TemplateFrame> FrameOfTemplate(const CDialog& dialog);

enum class MouseButton { kLeft, kRight };

// A user's press at `point` (client coordinates of `target`): the message
// (WM_xBUTTONDOWN or, doubled, WM_xBUTTONDBLCLK; lParam the point, MSG::pt
// the screen point) goes through PreTranslateMessage of the target and each
// ancestor (innermost first, TRUE stops it), then to the target's own
// handling (which sends the click notifications). `keys` adds MK_CONTROL or
// MK_SHIFT held down during the press. FALSE, and nothing happens, when the
// target is hidden or disabled.
bool PressMouse(CWnd& target, CPoint point, MouseButton button = MouseButton::kLeft,
                bool doubleClick = false, WPARAM keys = 0);
// The second press of a user's double press whose first press went through
// PressMouse: WM_xBUTTONDBLCLK alone, delivered as above (a front end whose
// toolkit reports the two presses apart). FALSE when hidden or disabled.
bool PressMouseAgain(CWnd& target, CPoint point, MouseButton button = MouseButton::kLeft,
                     WPARAM keys = 0);
// A user's key press on `target` (which gets the focus first): WM_KEYDOWN
// with the virtual key, through PreTranslateMessage as above, then the
// target's handling. FALSE when the target is hidden or disabled.
//
// Enter and Escape in a dialog or property sheet (its PreTranslateMessage):
// Escape is Cancel. Enter presses the default button (DefaultButton) unless
// the focused control takes Enter itself (a multi-line edit); a dialog
// without a default push button gets IDOK.
bool PressKey(CWnd& target, UINT virtualKey);

// The user moved the keyboard focus to `target` (Tab, Shift+Tab): it gets
// the focus. A list without a focused row then focuses its first selected
// row, else its first row, so that the focus frame and the keys have a row
// the user sees; no row is selected by it (a press, the arrows or the space
// bar select).
void TakeKeyboardFocus(CWnd& target);

// The push button Enter presses in the dialog or property sheet `window`
// with the focus where it is now, shown or not, enabled or not (a disabled
// one takes Enter and does nothing): a push button inside `window` with the
// focus; else, unless the focused control takes Enter, a dialog's first
// push button of style BS_DEFPUSHBUTTON, a wizard's Next, or Finish where
// Next is not shown, a property sheet's OK. Null when there is none.
CWnd* DefaultButton(const CWnd& window);

}  // namespace platform::ui
