/*
 * Finds a page's title control by ID, sets its text, then applies the caption font at the given
 * height; a missing control is skipped.
 */
#include "acl/wizard/title_font.h"

namespace corvane {

void SetTitle(CWnd& page, int id, const std::string& text, CFont& font, int height) {
  CWnd* title = page.GetDlgItem(id);
  if (!title)
    return;
  title->SetWindowText(text);
  framework::SetCaptionFont(font, *title, height);
}

}  // namespace corvane
