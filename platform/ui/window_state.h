// Internal: the state every window keeps, the process-wide window registry
// and the layer's access to protected members of the MFC-shaped classes.
// Names the window classes without their definitions, so the window base
// (platform/ui/wnd.cpp) builds on it rather than around it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/basic_types.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/notifications.h"

class CCmdTarget;
class CWnd;

namespace platform::ui {

class MessageMap;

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

// Defined with the window base (platform/ui/wnd.cpp).
class WindowAccess {
 public:
  static WindowState& State(const CWnd& window);
  static LRESULT WindowProc(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam);
  static const MessageMap* MessageMapOf(const CCmdTarget& target);
  static void CopyControlState(CWnd& to, const CWnd& from);
  static LRESULT NotifyParent(CWnd& control, NMHDR& header, UINT code);
  static void NotifyParentCommand(CWnd& control, UINT code);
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
