// The bold titles of the ACL wizard's pages. Each page class has one font of
// its own (Arial, bold, height 16; 14 on the profile confirmation page), made
// the first time a page of the class sets a title and kept until the module
// unloads.
//
// UI thread.
#pragma once

#include <string>

#include "framework/device_page/caption_font.h"
#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

namespace corvane {

// The title font of page class `Page`.
template <class Page>
CFont& PageTitleFont() {
  static CFont font;
  return font;
}

// Sets the text of control `id` of `page` to `text` and draws it in `font`
// (made on first use, `height` high). A control the page lacks is left out.
void SetTitle(CWnd& page, int id, const std::string& text, CFont& font,
              int height = framework::kCaptionFontHeight);

}  // namespace corvane
