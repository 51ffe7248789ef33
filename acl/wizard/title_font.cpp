#include "acl/wizard/title_font.h"

#include "framework/device_page/caption_font.h"

namespace corvane {

void SetTitle(CWnd& page, int id, const std::string& text, CFont& font) {
  CWnd* title = page.GetDlgItem(id);
  if (!title)
    return;
  title->SetWindowText(text);
  framework::SetCaptionFont(font, *title);
}

}  // namespace corvane
