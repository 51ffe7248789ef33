/*
 * Implements the attribute members of CWnd over its WindowState: text, dialog-item helpers, check
 * states, the enabled and shown bits, style, geometry and coordinate conversion, font and icons,
 * and data exchange. Text and check changes go through SendMessage so each window kind's own
 * message handling applies, while text, style and rect are read straight from the state. Every
 * coordinate conversion is built on ClientToScreen of a point, which adds up the rect origins from
 * the window up to, but not including, the outermost one. Changes to drawn state are reported with
 * NoteDrawnChange.
 */
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "platform/ui/ddx.h"
#include "platform/ui/front_end.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_state.h"
#include "platform/ui/wnd.h"

// Sent as WM_SETTEXT so the window's own handling runs, such as an edit's EN_CHANGE; the pointer
// is valid only during the call. NoteDrawnChange runs even when the text is unchanged.
void CWnd::SetWindowText(const std::string& text) {
  SendMessage(WM_SETTEXT, 0, platform::ui::ToLParam(text.c_str()));
  platform::ui::NoteDrawnChange();
}

std::string CWnd::GetWindowText() const {
  return state_->text;
}

int CWnd::GetWindowTextLength() const {
  return static_cast<int>(state_->text.size());
}

void CWnd::SetDlgItemText(int id, const std::string& text) {
  if (CWnd* item = GetDlgItem(id))
    item->SetWindowText(text);
}

// Returns 0 both for a missing child and for an empty text.
int CWnd::GetDlgItemText(int id, std::string& text) const {
  const CWnd* item = GetDlgItem(id);
  text = item ? item->GetWindowText() : std::string();
  return static_cast<int>(text.size());
}

// Signed output casts to int first: value 4294967295 is written as "-1".
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemText(id, isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value));
}

// Only leading spaces are skipped and the whole rest must parse: " 42" gives 42 with TRUE, "42 "
// and "+5" give 0 with FALSE, "-5" fails when unsigned and otherwise returns -5 cast to UINT.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  std::string text;
  GetDlgItemText(id, text);
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ')
    ++first;
  long long value = 0;
  const auto result = std::from_chars(first, last, value);
  const bool ok = result.ec == std::errc() && result.ptr == last && (isSigned || value >= 0);
  if (translated)
    *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(value) : 0;
}

// The check state is asked of the child by message, as buttons answer it: a
// window that is no button keeps none, answers 0 and ignores BM_SETCHECK.
void CWnd::CheckDlgButton(int id, UINT check) {
  if (CWnd* item = GetDlgItem(id))
    item->SendMessage(BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

// Every child with an id in range gets BM_SETCHECK whatever its kind; a checkId outside the range
// leaves all of them unchecked.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (CWnd* child : state_->children) {
    const int id = child->state_->id;
    if (id >= firstId && id <= lastId)
      child->SendMessage(BM_SETCHECK,
                         static_cast<WPARAM>(id == checkId ? BST_CHECKED : BST_UNCHECKED));
  }
}

// The first child in creation order whose state is BST_CHECKED wins; BST_INDETERMINATE does not
// count.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (CWnd* child : state_->children) {
    const int id = child->state_->id;
    if (id >= firstId && id <= lastId && child->SendMessage(BM_GETCHECK) == BST_CHECKED)
      return id;
  }
  return 0;
}

// NoteDrawnChange only when the bit actually changes; the result is the disabled state before the
// call.
BOOL CWnd::EnableWindow(BOOL enable) {
  const DWORD before = state_->style;
  if (enable)
    state_->style &= ~WS_DISABLED;
  else
    state_->style |= WS_DISABLED;
  if (state_->style != before)
    platform::ui::NoteDrawnChange();
  return (before & WS_DISABLED) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  return (state_->style & WS_DISABLED) ? FALSE : TRUE;
}

BOOL CWnd::ShowWindow(int command) {
  const DWORD before = state_->style;
  if (command == SW_HIDE)
    state_->style &= ~WS_VISIBLE;
  else
    state_->style |= WS_VISIBLE;
  if (state_->style != before)
    platform::ui::NoteDrawnChange();
  return (before & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
  for (const CWnd* window = this; window; window = window->state_->parent) {
    if (!(window->state_->style & WS_VISIBLE))
      return FALSE;
  }
  return TRUE;
}

DWORD CWnd::GetStyle() const {
  return state_->style;
}

DWORD CWnd::GetExStyle() const {
  return state_->exStyle;
}

// Removal is applied before addition, so a bit in both ends up set; flags are ignored and TRUE
// means the style changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD before = state_->style;
  state_->style = (before & ~remove) | add;
  return before != state_->style ? TRUE : FALSE;
}

// The rect is stored in the parent's client coordinates; repaint is ignored.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  state_->rect = CRect(x, y, x + width, y + height);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect)
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// Takes the client-sized rect at (0, 0) and moves it by the window's own screen origin.
void CWnd::GetWindowRect(LPRECT rect) const {
  if (!rect)
    return;
  CRect screen(0, 0, state_->rect.Width(), state_->rect.Height());
  ClientToScreen(&screen);
  *rect = screen;
}

void CWnd::GetClientRect(LPRECT rect) const {
  if (rect)
    *rect = CRect(0, 0, state_->rect.Width(), state_->rect.Height());
}

// Example: a dialog with no parent holding a child at (10, 20) that holds a grandchild at (5, 5);
// the point (1, 1) in the grandchild becomes (16, 26), and the dialog's own rect is never added.
void CWnd::ClientToScreen(LPPOINT point) const {
  if (!point)
    return;
  // The outermost window's client area is the screen origin.
  for (const CWnd* window = this; window->state_->parent; window = window->state_->parent) {
    point->x += window->state_->rect.left;
    point->y += window->state_->rect.top;
  }
}

// Subtracts the origin that ClientToScreen yields for this window, the inverse of the point
// conversion.
void CWnd::ScreenToClient(LPPOINT point) const {
  if (!point)
    return;
  POINT origin;
  ClientToScreen(&origin);
  point->x -= origin.x;
  point->y -= origin.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (!rect)
    return;
  POINT origin;
  ClientToScreen(&origin);
  CRect moved(*rect);
  moved.OffsetRect(origin.x, origin.y);
  *rect = moved;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  if (!rect)
    return;
  POINT origin;
  ClientToScreen(&origin);
  CRect moved(*rect);
  moved.OffsetRect(-origin.x, -origin.y);
  *rect = moved;
}

// The description is reset first, so a null font or one whose GetLogFont fails leaves no
// description.
void CWnd::SetFont(CFont* font, BOOL) {
  state_->font = font;
  state_->fontDescription.reset();
  LOGFONT description;
  if (font && font->GetLogFont(&description))
    state_->fontDescription = description;
}

CFont* CWnd::GetFont() const {
  return state_->font;
}

// Returns the previous icon of the chosen size.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  return std::exchange(bigIcon ? state_->bigIcon : state_->smallIcon, icon);
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
  return bigIcon ? state_->bigIcon : state_->smallIcon;
}

// Painting members do nothing headless.
void CWnd::Invalidate(BOOL) {}
void CWnd::UpdateWindow() {}
BOOL CWnd::RedrawWindow() {
  return TRUE;
}
void CWnd::SetRedraw(BOOL) {}

// ---- message boxes and data exchange -------------------------------------------

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

// DoDataExchange is virtual, so derived windows' exchanges run; the exchange object records
// whether any check failed.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return exchange.Failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
