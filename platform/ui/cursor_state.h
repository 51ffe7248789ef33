// Internal: what the windows tell the cursor state (platform/ui/gdi.cpp):
// wait cursor requests (CWaitCursor, BeginWaitCursor) and the pointer
// position of the last press, in screen coordinates. UI thread.
#pragma once

#include "platform/ui/geometry.h"

namespace platform::ui {

void BeginWait();
void EndWait();
void RecordPointer(POINT screen);

}  // namespace platform::ui
