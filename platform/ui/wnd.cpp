/*
 * Implements the window base: handles, parent and child links, control ids, focus, destruction,
 * and binding a member object to a control built from a template. Each CWnd owns a WindowState
 * through state_, and the layer's helpers reach it and the protected members through WindowAccess.
 * CreateWindowObject fills the state, links the window into its parent's children and takes a
 * handle from the registry. DestroyWindow undoes this, children newest first, before the handle is
 * unregistered. SubclassDlgItem moves a template control's handle, state and sibling slot onto
 * another object once KindFits accepts the pair, and both paths keep the focus pointer from naming
 * a released window.
 */
#include "platform/ui/wnd.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/front_end.h"
#include "platform/ui/window_state.h"

using platform::ui::WindowAccess;
using platform::ui::WindowState;

namespace platform::ui {
namespace {

// Only SetFocus writes a window here; DestroyWindow clears it through ForgetFocus and
// SubclassDlgItem moves it to the replacing object.
CWnd* g_focus = nullptr;  // UI thread only

}  // namespace

// Dereferenced without a check: the constructor always makes state_, so every constructed CWnd has
// one.
WindowState& WindowAccess::State(const CWnd& window) {
  return *window.state_;
}

LRESULT WindowAccess::WindowProc(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
  return window.WindowProc(message, wParam, lParam);
}

const MessageMap* WindowAccess::MessageMapOf(const CCmdTarget& target) {
  return target.GetMessageMap();
}

void WindowAccess::CopyControlState(CWnd& to, const CWnd& from) {
  to.CopyControlState(from);
}

LRESULT WindowAccess::NotifyParent(CWnd& control, NMHDR& header, UINT code) {
  return control.NotifyParent(header, code);
}

void WindowAccess::NotifyParentCommand(CWnd& control, UINT code) {
  control.NotifyParentCommand(code);
}

const std::vector<CWnd*>& ChildrenOfWindow(const CWnd& window) {
  return WindowAccess::State(window).children;
}

void ForgetFocus(CWnd* window) {
  if (g_focus == window)
    g_focus = nullptr;
}

// Does not check whether the window is already created; CWnd::Create guards that. Children are
// appended, so with duplicate ids GetDlgItem finds the one created first. The handle is registered
// last, after the state is complete.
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

}  // namespace platform::ui

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::CWnd() : state_(std::make_unique<WindowState>()) {}

CWnd::~CWnd() {
  // Destroyed as a CWnd: derived overrides no longer run (as with the original).
  if (m_hWnd)
    CWnd::DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  return platform::ui::LookupWindow(hwnd);
}

// The text already held in the state is passed on as the created window's text.
BOOL CWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd)
    return FALSE;
  platform::ui::CreateWindowObject(*this, parent, id, style, rect, state_->text);
  return TRUE;
}

// OnDestroy runs while the children and the handle still exist. The children list is copied
// because each child's DestroyWindow erases itself from this vector, which would invalidate
// iterators over the live one. Nothing touches a member after PostNcDestroy.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  OnDestroy();
  // Children go first, newest first, as their creators built them.
  const std::vector<CWnd*> children = state_->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    (*it)->DestroyWindow();
  // Owned children that were also among the children were destroyed by the loop above, so their
  // destructors find m_hWnd null and do not destroy again.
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

// Returns the previous id.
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

// Follows parent links until a window has none; const_cast only undoes the constness of this
// method, the pointer already names a CWnd.
CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* window = this;
  while (window->state_->parent)
    window = window->state_->parent;
  return const_cast<CWnd*>(window);
}

// Only swaps the process-wide pointer: no focus messages are sent and creation is not checked.
// Returns the previous holder, possibly null.
CWnd* CWnd::SetFocus() {
  CWnd* previous = platform::ui::g_focus;
  platform::ui::g_focus = this;
  return previous;
}

CWnd* CWnd::GetFocus() {
  return platform::ui::g_focus;
}

namespace {

using platform::ui::WindowKind;

bool IsStaticKind(WindowKind kind) {
  return kind == WindowKind::kStatic || kind == WindowKind::kIcon;
}

bool IsButtonKind(WindowKind kind) {
  return kind == WindowKind::kButton || kind == WindowKind::kCheckBox ||
         kind == WindowKind::kRadio || kind == WindowKind::kGroupBox;
}

// Whether member `member` may take over a template control of kind `kind`.
// Each control answers its own kind (UiKind), so the base names no control
// class: a static text takes statics, icons and group boxes; a button (of any
// style) takes buttons, check boxes, radios and group boxes; the others take
// their own kind alone. A plain CWnd takes any control.
bool KindFits(WindowKind kind, const CWnd& member) {
  // Exact class match only: a class derived from CWnd that keeps the base UiKind answers kWindow,
  // which no case below accepts, so it fits no control.
  if (member.GetRuntimeClass() == RUNTIME_CLASS(CWnd))
    return true;
  const WindowKind own = member.UiKind();
  // Example: a template group box (kGroupBox) bound to an object whose UiKind is kButton gives
  // IsButtonKind true and fits; kDialog, kHeader and the other unlisted kinds reach default and
  // fit nothing.
  switch (kind) {
    case WindowKind::kStatic:
    case WindowKind::kIcon:
      return IsStaticKind(own);
    case WindowKind::kGroupBox:
      return IsStaticKind(own) || IsButtonKind(own);
    case WindowKind::kButton:
    case WindowKind::kCheckBox:
    case WindowKind::kRadio:
      return IsButtonKind(own);
    case WindowKind::kEdit:
    case WindowKind::kComboBox:
    case WindowKind::kListCtrl:
    case WindowKind::kTree:
    case WindowKind::kProgress:
    case WindowKind::kIpAddress:
      return own == kind;
    default:
      return false;
  }
}

}  // namespace

// This object must not be created yet and parent must be given; failures report an error and
// change nothing.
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
  // Old's children are destroyed before its handle moves; each removes itself from old's list,
  // hence the copy.
  for (CWnd* child : oldChildren)
    child->DestroyWindow();
  // After the exchange old has no handle, so its destructor will not destroy anything, and
  // RebindWindow makes FromHandle return this object for the same handle.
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
  // Replacing in place keeps the creation order that GetDlgItem and the radio helpers rely on.
  std::replace(siblings.begin(), siblings.end(), old, this);
  if (platform::ui::g_focus == old)
    platform::ui::g_focus = this;
  // Runs while old still exists: the erase below destroys old when the parent owns it through a
  // unique_ptr.
  CopyControlState(*old);
  // When old is not in the parent's owned list, nothing is erased and old remains as an object
  // without a handle.
  auto& owned = parent->state_->owned;
  owned.erase(std::remove_if(owned.begin(), owned.end(),
                             [old](const std::unique_ptr<CWnd>& w) { return w.get() == old; }),
              owned.end());
  return TRUE;
}

void CWnd::CopyControlState(const CWnd&) {}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}
