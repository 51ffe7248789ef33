// The bold caption font of the wizards' group boxes (Arial, height 16,
// weight 700): made in the page's own font object on first use and set on
// the group box.
#pragma once

#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

namespace framework {

inline constexpr int kCaptionFontHeight = 16;

// `font` must outlive `groupBox`'s use of it (the page keeps it). A page
// whose titles are drawn at another height names it; the height counts only
// when `font` is made.
void SetCaptionFont(CFont& font, CWnd& groupBox, int height = kCaptionFontHeight);

}  // namespace framework
