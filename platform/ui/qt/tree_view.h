// The view of a tree control: items, bold items, expansion and selection
// follow the control; presses on an item's label or button reach the control
// at the same spot of its own geometry; keys go to it as key presses. UI thread.
#pragma once

#include <memory>

#include "platform/ui/qt/control_view.h"

namespace platform::ui::qt {

[[nodiscard]] std::unique_ptr<ControlView> MakeTreeView(CWnd& control, QWidget* parent);

}  // namespace platform::ui::qt
