// The view of a report list (CListCtrl with its XListCtrl extras): a table
// whose rows, cells, check boxes, colours, bold cells and selection follow
// the control. Presses on the table reach the control as presses on the same
// cell in its own geometry (on the check box when the screen press is on the
// cell's check box), keys as key presses (the space bar included), header
// clicks as presses on the control's header. UI thread.
#pragma once

#include <memory>

#include "platform/ui/qt/control_view.h"

namespace platform::ui::qt {

[[nodiscard]] std::unique_ptr<ControlView> MakeListView(CWnd& control, QWidget* parent);

}  // namespace platform::ui::qt
