// Message boxes. Each one goes through the process's front end
// (platform/ui/front_end.h), which shows it and returns the answer (IDOK,
// IDYES, ...). While it is up the UI thread's queue keeps being pumped.
// UI thread.
#pragma once

#include <string>

#include "platform/ui/basic_types.h"
#include "platform/ui/dialog_ids.h"

// Box types: buttons, icon and default button, or-ed together.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;

// Caption: the application name (platform::ui::AppName).
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
// The text is string `promptId` of the current resource module (empty when missing).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = 0);
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

namespace platform::ui {
std::string AppName();
}  // namespace platform::ui
