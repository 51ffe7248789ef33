// Message boxes. Each one goes through the process's front end
// (platform/ui/front_end.h), which shows it and returns the answer (IDOK,
// IDYES, ...). While it is up the UI thread's queue keeps being pumped.
// UI thread.
#pragma once

#include <string>

#include "platform/ui/basic_types.h"
#include "platform/ui/dialog_ids.h"
#include "platform/ui/message_box_types.h"

// Caption: the application name (platform::ui::AppName).
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
// The text is string `promptId` of the current resource module (empty when missing).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = 0);
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

namespace platform::ui {
std::string AppName();
}  // namespace platform::ui
