// Internal: the state every window keeps, the process-wide window registry
// and the layer's access to protected members of the MFC-shaped classes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/message_map.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

struct WindowState {
  int id = 0;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  CRect rect;  // pixels, in the parent's client coordinates
  CWnd* parent = nullptr;
  std::vector<CWnd*> children;               // creation order
  std::vector<std::unique_ptr<CWnd>> owned;  // children made from a template
  CFont* font = nullptr;
  std::optional<LOGFONT> fontDescription;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

// Handles of live windows. Handles are never reused, so a stale handle never
// reaches another window. Any thread may ask whether a handle is live; the
// rest is UI-thread work.
HWND RegisterWindow(CWnd* window);
void RebindWindow(HWND hwnd, CWnd* window);
void UnregisterWindow(HWND hwnd);
CWnd* LookupWindow(HWND hwnd);
bool IsLiveWindow(HWND hwnd);

// The children of a window in creation order.
const std::vector<CWnd*>& ChildrenOfWindow(const CWnd& window);

// Focus bookkeeping (UI thread).
void ForgetFocus(CWnd* window);
// Whether the focused control takes Enter itself (a multi-line edit).
bool FocusTakesEnter();
// Enter in `window`: clicks DefaultButton(window) when it is enabled. False
// when there is no default button (nothing was done).
bool PressDefaultButton(CWnd& window);

// Wait cursor requests (CWaitCursor, BeginWaitCursor) and the pointer
// position of the last press, in screen coordinates.
void BeginWait();
void EndWait();
void RecordPointer(POINT screen);

class WindowAccess {
 public:
  static WindowState& State(const CWnd& window) { return *window.state_; }
  static LRESULT WindowProc(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window.WindowProc(message, wParam, lParam);
  }
  static const MessageMap* MessageMapOf(const CCmdTarget& target) { return target.GetMessageMap(); }
  static void CopyControlState(CWnd& to, const CWnd& from) { to.CopyControlState(from); }
  static LRESULT NotifyParent(CWnd& control, NMHDR& header, UINT code) {
    return control.NotifyParent(header, code);
  }
  static void NotifyParentCommand(CWnd& control, UINT code) { control.NotifyParentCommand(code); }
};

// Creates `window` (not yet created) as a child of `parent` (null: top-level)
// with the given state; registers its handle.
void CreateWindowObject(CWnd& window, CWnd* parent, UINT id, DWORD style, const RECT& rect,
                        const std::string& text);

// Sends a WM_COMMAND / WM_NOTIFY through the map of `target` (LOWORD id).
bool DispatchCommand(CCmdTarget& target, UINT code, UINT id, WPARAM wParam, LPARAM lParam);
bool DispatchNotify(CCmdTarget& target, NMHDR& header, LRESULT& result);
bool DispatchMessage(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result);

// Text of an NMHDR-carrying LPARAM (the layer's own casts live here).
inline NMHDR* HeaderOf(LPARAM lParam) {
  return reinterpret_cast<NMHDR*>(lParam);
}
inline LPARAM ToLParam(const void* pointer) {
  return reinterpret_cast<LPARAM>(pointer);
}
inline const char* TextOf(LPARAM lParam) {
  return reinterpret_cast<const char*>(lParam);
}

}  // namespace platform::ui
