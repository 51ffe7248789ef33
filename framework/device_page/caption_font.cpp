/*
 * Makes the bold Swiss caption font in the caller's font object once, then sets that same font on
 * the group box on every call.
 */
#include "framework/device_page/caption_font.h"

namespace framework {
namespace {

constexpr const char* kCaptionFontFace = "Arial";

}  // namespace

void SetCaptionFont(CFont& font, CWnd& groupBox, int height) {
  if (!font.GetSafeHandle()) {
    font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                    kCaptionFontFace);
  }
  groupBox.SetFont(&font);
}

}  // namespace framework
