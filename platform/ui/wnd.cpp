#include "platform/ui/wnd.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/ddx.h"
#include "platform/ui/front_end.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/window_state.h"

using platform::ui::WindowAccess;
using platform::ui::WindowState;

namespace platform::ui {
namespace {

CWnd* g_focus = nullptr;  // UI thread only

}  // namespace

const std::vector<CWnd*>& ChildrenOfWindow(const CWnd& window) {
  return WindowAccess::State(window).children;
}

void ForgetFocus(CWnd* window) {
  if (g_focus == window)
    g_focus = nullptr;
}

void CreateWindowObject(CWnd& window, CWnd* parent, UINT id, DWORD style, const RECT& rect,
                        const std::string& text) {
  WindowState& state = WindowAccess::State(window);
  state.id = static_cast<int>(id);
  state.style = style;
  state.rect = rect;
  state.text = text;
  state.parent = parent;
  if (parent)
    WindowAccess::State(*parent).children.push_back(&window);
  window.m_hWnd = RegisterWindow(&window);
}

namespace {

LRESULT Call(CCmdTarget& target, const MessageMapEntry& entry, const HandlerCall& call) {
  return entry.handler(target, call);
}

}  // namespace

bool DispatchCommand(CCmdTarget& target, UINT code, UINT id, WPARAM wParam, LPARAM lParam) {
  const MessageMap* map = WindowAccess::MessageMapOf(target);
  const MessageMapEntry* entry = map ? map->Find(EntryKind::kCommand, code, id) : nullptr;
  if (!entry)
    return false;
  Call(target, *entry, HandlerCall{id, wParam, lParam, nullptr, nullptr});
  return true;
}

bool DispatchNotify(CCmdTarget& target, NMHDR& header, LRESULT& result) {
  const MessageMap* map = WindowAccess::MessageMapOf(target);
  const UINT id = static_cast<UINT>(header.idFrom);
  const MessageMapEntry* entry = map ? map->Find(EntryKind::kNotify, header.code, id) : nullptr;
  if (!entry)
    return false;
  result = 0;
  Call(target, *entry, HandlerCall{id, header.idFrom, ToLParam(&header), &header, &result});
  return true;
}

bool DispatchMessage(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) {
  const MessageMap* map = WindowAccess::MessageMapOf(target);
  const MessageMapEntry* entry = map ? map->Find(EntryKind::kMessage, message, 0) : nullptr;
  if (!entry)
    return false;
  result = Call(target, *entry, HandlerCall{0, wParam, lParam, nullptr, nullptr});
  return true;
}

}  // namespace platform::ui

// ---- CCmdTarget ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const platform::ui::MessageMap* CCmdTarget::GetThisMessageMap() {
  static const platform::ui::MessageMap map(nullptr, {});
  return &map;
}

const platform::ui::MessageMap* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

void CCmdTarget::BeginWaitCursor() {
  platform::ui::BeginWait();
}

void CCmdTarget::EndWaitCursor() {
  platform::ui::EndWait();
}

void CCmdTarget::RestoreWaitCursor() {}

// ---- CWnd -----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const platform::ui::MessageMap* CWnd::GetThisMessageMap() {
  static const platform::ui::MessageMap map(CCmdTarget::GetThisMessageMap(), {});
  return &map;
}

const platform::ui::MessageMap* CWnd::GetMessageMap() const {
  return GetThisMessageMap();
}

CWnd::CWnd() : state_(std::make_unique<WindowState>()) {}

CWnd::~CWnd() {
  // Destroyed as a CWnd: derived overrides no longer run (as with the original).
  if (m_hWnd)
    CWnd::DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  return platform::ui::LookupWindow(hwnd);
}

BOOL CWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd)
    return FALSE;
  platform::ui::CreateWindowObject(*this, parent, id, style, rect, state_->text);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  OnDestroy();
  // Children go first, newest first, as their creators built them.
  const std::vector<CWnd*> children = state_->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    (*it)->DestroyWindow();
  state_->owned.clear();
  state_->children.clear();
  if (state_->parent) {
    auto& siblings = state_->parent->state_->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    state_->parent = nullptr;
  }
  platform::ui::UnregisterWindow(m_hWnd);
  platform::ui::ForgetFocus(this);
  m_hWnd = nullptr;
  PostNcDestroy();
  return TRUE;
}

int CWnd::GetDlgCtrlID() const {
  return state_->id;
}

int CWnd::SetDlgCtrlID(int id) {
  return std::exchange(state_->id, id);
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* child : state_->children) {
    if (child->state_->id == id)
      return child;
  }
  return nullptr;
}

CWnd* CWnd::GetParent() const {
  return state_->parent;
}

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* window = this;
  while (window->state_->parent)
    window = window->state_->parent;
  return const_cast<CWnd*>(window);
}

void CWnd::SetWindowText(const std::string& text) {
  SendMessage(WM_SETTEXT, 0, platform::ui::ToLParam(text.c_str()));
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

int CWnd::GetDlgItemText(int id, std::string& text) const {
  const CWnd* item = GetDlgItem(id);
  text = item ? item->GetWindowText() : std::string();
  return static_cast<int>(text.size());
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemText(id, isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value));
}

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

void CWnd::CheckDlgButton(int id, UINT check) {
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id)))
    button->SetCheck(static_cast<int>(check));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  const auto* button = dynamic_cast<const CButton*>(GetDlgItem(id));
  return button ? static_cast<UINT>(button->GetCheck()) : 0;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (CWnd* child : state_->children) {
    const int id = child->state_->id;
    if (id < firstId || id > lastId)
      continue;
    if (auto* button = dynamic_cast<CButton*>(child))
      button->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
  }
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (CWnd* child : state_->children) {
    const int id = child->state_->id;
    const auto* button = dynamic_cast<const CButton*>(child);
    if (button && id >= firstId && id <= lastId && button->GetCheck() == BST_CHECKED)
      return id;
  }
  return 0;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  const BOOL wasDisabled = (state_->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable)
    state_->style &= ~WS_DISABLED;
  else
    state_->style |= WS_DISABLED;
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  return (state_->style & WS_DISABLED) ? FALSE : TRUE;
}

BOOL CWnd::ShowWindow(int command) {
  const BOOL wasShown = (state_->style & WS_VISIBLE) ? TRUE : FALSE;
  if (command == SW_HIDE)
    state_->style &= ~WS_VISIBLE;
  else
    state_->style |= WS_VISIBLE;
  return wasShown;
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

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD before = state_->style;
  state_->style = (before & ~remove) | add;
  return before != state_->style ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  state_->rect = CRect(x, y, x + width, y + height);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect)
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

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

void CWnd::ClientToScreen(LPPOINT point) const {
  if (!point)
    return;
  // The outermost window's client area is the screen origin.
  for (const CWnd* window = this; window->state_->parent; window = window->state_->parent) {
    point->x += window->state_->rect.left;
    point->y += window->state_->rect.top;
  }
}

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

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  return std::exchange(bigIcon ? state_->bigIcon : state_->smallIcon, icon);
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
  return bigIcon ? state_->bigIcon : state_->smallIcon;
}

CWnd* CWnd::SetFocus() {
  CWnd* previous = platform::ui::g_focus;
  platform::ui::g_focus = this;
  return previous;
}

CWnd* CWnd::GetFocus() {
  return platform::ui::g_focus;
}

void CWnd::Invalidate(BOOL) {}
void CWnd::UpdateWindow() {}
BOOL CWnd::RedrawWindow() {
  return TRUE;
}
void CWnd::SetRedraw(BOOL) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return exchange.Failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

namespace {

using platform::ui::WindowKind;

// Whether member class `member` may take over a control of `kind`.
bool KindFits(WindowKind kind, const CWnd& member) {
  if (member.GetRuntimeClass() == RUNTIME_CLASS(CWnd))
    return true;
  switch (kind) {
    case WindowKind::kStatic:
    case WindowKind::kIcon:
      return dynamic_cast<const CStatic*>(&member) != nullptr;
    case WindowKind::kGroupBox:
      return dynamic_cast<const CStatic*>(&member) || dynamic_cast<const CButton*>(&member);
    case WindowKind::kButton:
    case WindowKind::kCheckBox:
    case WindowKind::kRadio:
      return dynamic_cast<const CButton*>(&member) != nullptr;
    case WindowKind::kEdit:
      return dynamic_cast<const CEdit*>(&member) != nullptr;
    case WindowKind::kComboBox:
      return dynamic_cast<const CComboBox*>(&member) != nullptr;
    case WindowKind::kListCtrl:
      return dynamic_cast<const CListCtrl*>(&member) != nullptr;
    case WindowKind::kTree:
      return dynamic_cast<const CTreeCtrl*>(&member) != nullptr;
    case WindowKind::kProgress:
      return dynamic_cast<const CProgressCtrl*>(&member) != nullptr;
    case WindowKind::kIpAddress:
      return dynamic_cast<const CIPAddressCtrl*>(&member) != nullptr;
    default:
      return false;
  }
}

}  // namespace

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (m_hWnd || !parent)
    return FALSE;
  CWnd* old = parent->GetDlgItem(static_cast<int>(id));
  if (!old || old == this) {
    platform::ui::ReportUiError("no control " + std::to_string(static_cast<int>(id)) +
                                " to bind in the dialog");
    return FALSE;
  }
  if (!KindFits(old->UiKind(), *this)) {
    platform::ui::ReportUiError(std::string("control ") + std::to_string(static_cast<int>(id)) +
                                " cannot be bound to a " + GetRuntimeClass()->m_lpszClassName);
    return FALSE;
  }
  // The control made from the template gives up its own children (a list's
  // header) and its handle; this object takes its place among the siblings.
  const std::vector<CWnd*> oldChildren = old->state_->children;
  for (CWnd* child : oldChildren)
    child->DestroyWindow();
  m_hWnd = std::exchange(old->m_hWnd, nullptr);
  platform::ui::RebindWindow(m_hWnd, this);
  WindowState& from = *old->state_;
  state_->id = from.id;
  state_->text = from.text;
  state_->style = from.style;
  state_->exStyle = from.exStyle;
  state_->rect = from.rect;
  state_->font = from.font;
  state_->fontDescription = from.fontDescription;
  state_->bigIcon = from.bigIcon;
  state_->smallIcon = from.smallIcon;
  state_->parent = parent;
  auto& siblings = parent->state_->children;
  std::replace(siblings.begin(), siblings.end(), old, this);
  if (platform::ui::g_focus == old)
    platform::ui::g_focus = this;
  CopyControlState(*old);
  auto& owned = parent->state_->owned;
  owned.erase(std::remove_if(owned.begin(), owned.end(),
                             [old](const std::unique_ptr<CWnd>& w) { return w.get() == old; }),
              owned.end());
  return TRUE;
}

void CWnd::CopyControlState(const CWnd&) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (platform::ui::DispatchMessage(*this, message, wParam, lParam, result))
    return result;
  switch (message) {
    case WM_COMMAND:
      if (OnCommand(wParam, lParam))
        return 0;
      break;
    case WM_NOTIFY:
      if (OnNotify(wParam, lParam, &result))
        return result;
      break;
    default:
      break;
  }
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      state_->text = lParam ? platform::ui::TextOf(lParam) : "";
      return TRUE;
    case WM_SETFONT:
      SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), static_cast<BOOL>(lParam));
      return 0;
    case WM_GETFONT:
      return state_->font ? reinterpret_cast<LRESULT>(state_->font->GetSafeHandle()) : 0;
    default:
      return 0;
  }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  return platform::ui::DispatchCommand(*this, HIWORD(wParam), LOWORD(wParam), wParam, lParam)
             ? TRUE
             : FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  NMHDR* header = platform::ui::HeaderOf(lParam);
  if (!header)
    return FALSE;
  LRESULT answer = 0;
  const bool handled = platform::ui::DispatchNotify(*this, *header, answer);
  if (result)
    *result = answer;
  return handled ? TRUE : FALSE;
}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}

void CWnd::NotifyParentCommand(UINT code) {
  if (!m_hWnd || !state_->parent)
    return;
  state_->parent->SendMessage(WM_COMMAND,
                              MAKEWPARAM(static_cast<WORD>(state_->id), static_cast<WORD>(code)),
                              platform::ui::ToLParam(m_hWnd));
}

LRESULT CWnd::NotifyParent(NMHDR& header, UINT code) {
  header.hwndFrom = m_hWnd;
  header.idFrom = static_cast<UINT_PTR>(static_cast<WORD>(state_->id));
  header.code = code;
  if (!m_hWnd || !state_->parent)
    return 0;
  return state_->parent->SendMessage(WM_NOTIFY, header.idFrom, platform::ui::ToLParam(&header));
}
