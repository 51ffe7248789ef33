/*
 * Sends every message box to the current front end, which shows it and returns the result of the
 * pressed button. The MFC-style overloads use the application name as the caption.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/front_end.h"
#include "platform/ui/resource_handle.h"

namespace platform::ui {

std::string AppName() {
  return "Orvex";
}

}  // namespace platform::ui

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return platform::ui::CurrentFrontEnd().ShowMessageBox(
      platform::ui::MessageBoxRequest{owner, text, caption, type});
}

int AfxMessageBox(const std::string& text, UINT type, UINT) {
  return MessageBox(nullptr, text, platform::ui::AppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  std::string text;
  // If the string is missing, the text stays empty and the box still opens.
  AfxLoadString(promptId, text);
  return AfxMessageBox(text, type, helpId);
}
