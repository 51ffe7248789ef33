// Views of the simple controls (labels, group boxes, buttons, edits, combo
// boxes, progress bars, address fields). UI thread.
#pragma once

#include <memory>

#include "platform/ui/qt/control_view.h"

namespace platform::ui::qt {

// Null for a kind that is not a simple control.
[[nodiscard]] std::unique_ptr<ControlView> MakeSimpleView(CWnd& control, QWidget* parent);

}  // namespace platform::ui::qt
