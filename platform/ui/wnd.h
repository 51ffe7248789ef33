// Windows: the base of every dialog, page, sheet and control of the headless
// window model.
//
// A window exists as an object first; it is "created" (gets an HWND) when its
// dialog is built from a template, when a page is first activated, or by
// Create. Its state (id, text, style with the enabled and shown bits, position
// in pixels relative to its parent's client area, font, icons) lives in the
// object and is readable whether or not the window is created.
//
// Threads: windows belong to the UI thread (platform/ui/ui_thread.h). Every
// member here must be called on it, except PostMessage, which any thread may
// call while the window object exists (prefer ::PostMessage with a handle
// taken earlier: a handle outlives its window safely).
//
// Lifetime: DestroyWindow destroys the window and its children (OnDestroy runs
// first, children before parents' handles go away). Controls that a dialog made
// from its template are owned by the dialog and deleted with it; controls that
// are members of a page (bound with DDX_Control) are detached and stay usable
// as objects. A window destroyed by its own destructor does not run derived
// overrides (as with the original).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/basic_types.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_box_types.h"
#include "platform/ui/message_map.h"
#include "platform/ui/notifications.h"
#include "platform/ui/runtime_class.h"
#include "platform/ui/window_messages.h"
#include "platform/ui/window_styles.h"

class CDataExchange;
class CFont;
class CWnd;

namespace platform::ui {
struct WindowState;
class WindowAccess;  // the layer's own access to protected members

// What a window is, for front ends and the scripted driver.
enum class WindowKind {
  kWindow,
  kDialog,
  kPropertyPage,
  kPropertySheet,
  kStatic,
  kGroupBox,
  kIcon,
  kEdit,
  kButton,
  kCheckBox,
  kRadio,
  kComboBox,
  kListCtrl,
  kHeader,
  kTree,
  kProgress,
  kIpAddress,
};
}  // namespace platform::ui

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  // The wait cursor (arrow with hourglass) while at least one request is open.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const platform::ui::MessageMap* GetThisMessageMap();
  virtual const platform::ui::MessageMap* GetMessageMap() const;

  friend class platform::ui::WindowAccess;
};

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;

  // The window's handle; null while the window is not created. Set and reset
  // on the UI thread only.
  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The live window of a handle; null for a handle that was never given out or
  // whose window is destroyed. UI thread.
  static CWnd* FromHandle(HWND hwnd);

  // Creates this object as a child window of `parent` (position in pixels of
  // the parent's client area). FALSE when already created or without parent.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Destroys the window and its children; FALSE when it was not created.
  virtual BOOL DestroyWindow();

  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  // The child with control id `id` (first in creation order); null when none.
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  // The outermost ancestor (the modal dialog or sheet); this window when it has no parent.
  CWnd* GetTopLevelParent() const;

  // Text. Setting an edit control's text sends its EN_CHANGE notification.
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  void GetWindowText(std::string& text) const { text = GetWindowText(); }
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, const std::string& text);
  // Copies the text of child `id` (empty when there is none); returns its length.
  int GetDlgItemText(int id, std::string& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  // The child's text read as a decimal number; *translated says whether it was one.
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  // Check states go to and come from buttons as BM_SETCHECK and BM_GETCHECK;
  // a child that is no button keeps none (reads 0).
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks `checkId` and unchecks every other radio button with an id in [firstId, lastId].
  void CheckRadioButton(int firstId, int lastId, int checkId);
  // The id of the checked radio button in [firstId, lastId]; 0 when none.
  int GetCheckedRadioButton(int firstId, int lastId) const;

  // State. A window counts as visible when it and all its ancestors are shown.
  BOOL EnableWindow(BOOL enable = TRUE);  // returns TRUE when it was disabled before
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);  // returns TRUE when it was shown before
  BOOL IsWindowVisible() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

  // Geometry in pixels. Screen coordinates: the outermost window's client
  // area starts at (0, 0); every child's origin adds up from there.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void GetWindowRect(LPRECT rect) const;  // screen coordinates
  void GetClientRect(LPRECT rect) const;  // (0, 0, width, height)
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;

  // Recorded state for front ends. The font object must outlive its use, as
  // with the original; the window keeps a copy of its description.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL bigIcon);
  HICON GetIcon(BOOL bigIcon) const;

  // Keyboard focus (one window of the process at a time).
  CWnd* SetFocus();
  static CWnd* GetFocus();

  // Painting does not exist headless; these are accepted and ignored.
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow();
  void SetRedraw(BOOL redraw = TRUE);

  // Sends the message now (UI thread): WM_SETTEXT (lParam: const char*),
  // WM_SETFONT (wParam: HFONT), WM_COMMAND, WM_NOTIFY (lParam: NMHDR*), the
  // mouse and key messages (as input), and messages of the class's map.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message for the UI thread; dropped when the window is destroyed
  // by then. FALSE when the window is not created.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // A message box owned by this window (platform/ui/message_box.h).
  int MessageBox(const std::string& text, const std::string& caption = std::string(),
                 UINT type = MB_OK);

  // Data exchange: FALSE when a DDX/DDV check failed (it showed its message).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx);

  // Called with every mouse and key message aimed at this window or one of its
  // children before the target handles it; TRUE consumes the message.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Makes this object the window of control `id` of `parent` (which must be
  // created): the control takes over the id, text, style, position and font
  // of the control made from the template, which is released. FALSE (and an
  // error report) when there is no such control or its kind does not fit this
  // object's own (UiKind): a static text takes a static, icon or group box; a
  // button of any style a push button, check box, radio or group box; other
  // controls their own kind alone; a plain CWnd any control.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // What this window is (front ends, the scripted driver, SubclassDlgItem).
  // Each control class answers its own kind; the base names no control.
  virtual platform::ui::WindowKind UiKind() const { return platform::ui::WindowKind::kWindow; }

 protected:
  static const platform::ui::MessageMap* GetThisMessageMap();
  const platform::ui::MessageMap* GetMessageMap() const override;

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's own behaviour for a message no map entry took.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND from a child (LOWORD(wParam) id, HIWORD(wParam) code): TRUE when a map entry took
  // it.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY from a child (lParam: NMHDR*): TRUE when a map entry took it.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The window is being destroyed (its children still exist).
  virtual void OnDestroy();
  // The window is gone (handle released).
  virtual void PostNcDestroy();

  // SubclassDlgItem: takes over the kind-specific state of the control made
  // from the template (combo entries, ...); the base copies nothing more.
  virtual void CopyControlState(const CWnd& from);

  // Sends a notification from this control to its parent.
  void NotifyParentCommand(UINT code);
  LRESULT NotifyParent(NMHDR& header, UINT code);

  platform::ui::WindowState& State() const { return *state_; }

 private:
  friend class platform::ui::WindowAccess;
  std::unique_ptr<platform::ui::WindowState> state_;
};
