// The view of an IP address control: four fields of at most three digits
// with dots between them, in a frame drawn as an edit's (object names
// "field-0" to "field-3" inside the control's widget). Each keystroke hands
// the field's text and caret to the control (CIPAddressCtrl::TypeInField), a
// "." goes as TypeSeparator, and Left, Right and Backspace go to the control
// as keys at the field's caret (a part of a field selected with the mouse is
// the field's own editing); the control's rules decide (digits only, a full
// field or "." moves on, above 255 becomes 255 with a message, the arrows and
// Backspace move to the neighbouring field at a field's edge) and the
// keyboard focus and the caret follow the control's. Each field shows what
// the control says it shows: the typed form ("030") while the caret is in it,
// its number once the caret leaves. Tab stops at the first field (a tab stop
// box) and leaves the box from any field, Shift+Tab too. A field the caret
// moves into by typing or Tab, or that a click enters from elsewhere, shows
// its text selected, so that typing replaces it. UI thread.
#pragma once

#include <memory>

#include "platform/ui/qt/control_view.h"

namespace platform::ui::qt {

[[nodiscard]] std::unique_ptr<ControlView> MakeAddressView(CWnd& control, QWidget* parent);

}  // namespace platform::ui::qt
