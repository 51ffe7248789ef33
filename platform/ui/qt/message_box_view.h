// A message box of the model as a modal Qt message box. UI thread.
#pragma once

#include "platform/ui/front_end.h"

namespace platform::ui::qt {

// Shows the box (object name "message-box"; its buttons "box-<answer id>"),
// at least as wide as its title needs, and returns the answer: the id of the
// button pressed; Escape or closing the box answers Cancel, or No, or the
// only button when the box has neither.
[[nodiscard]] int ExecMessageBox(const MessageBoxRequest& box);

}  // namespace platform::ui::qt
