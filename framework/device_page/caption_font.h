// The bold caption font of the wizards' group boxes (Arial, height 16,
// weight 700): made in the page's own font object on first use and set on
// the group box.
#pragma once

#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

namespace framework {

// `font` must outlive `groupBox`'s use of it (the page keeps it).
void SetCaptionFont(CFont& font, CWnd& groupBox);

}  // namespace framework
