/*
 * Routes window messages, WM_COMMAND and WM_NOTIFY to handlers found in per-class message maps.
 * WindowProc first looks for a message entry keyed by the message number. If there is none, a
 * WM_COMMAND is split into a notification code and a control id and looked up as a command entry,
 * and a WM_NOTIFY is looked up by its header's code and idFrom. Anything still unhandled goes to
 * DefWindowProc, which keeps text and font in the window's state. Controls report to their parent
 * through NotifyParentCommand and NotifyParent, which build the same WM_COMMAND and WM_NOTIFY
 * shapes that OnCommand and OnNotify take apart.
 */
#include "platform/ui/cursor_state.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_map.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/window_state.h"
#include "platform/ui/wnd.h"

using platform::ui::WindowAccess;

namespace platform::ui {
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
  // The handler's LRESULT is dropped for commands; the caller only learns whether an entry
  // existed.
  Call(target, *entry, HandlerCall{id, wParam, lParam, nullptr, nullptr});
  return true;
}

bool DispatchNotify(CCmdTarget& target, NMHDR& header, LRESULT& result) {
  const MessageMap* map = WindowAccess::MessageMapOf(target);
  const UINT id = static_cast<UINT>(header.idFrom);
  const MessageMapEntry* entry = map ? map->Find(EntryKind::kNotify, header.code, id) : nullptr;
  if (!entry)
    return false;
  // Zeroed before the handler runs, so a handler that never writes through the result pointer
  // answers 0.
  result = 0;
  Call(target, *entry, HandlerCall{id, header.idFrom, ToLParam(&header), &header, &result});
  return true;
}

bool DispatchMessage(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) {
  const MessageMap* map = WindowAccess::MessageMapOf(target);
  // Message entries are found with id 0, so one entry serves a message number whatever its source.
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
  // The root map has no base and no entries.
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

const platform::ui::MessageMap* CWnd::GetThisMessageMap() {
  // Built with CCmdTarget's map as its base and no entries of its own.
  static const platform::ui::MessageMap map(CCmdTarget::GetThisMessageMap(), {});
  return &map;
}

const platform::ui::MessageMap* CWnd::GetMessageMap() const {
  return GetThisMessageMap();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs this object's WindowProc synchronously; it does not go through m_hWnd, so it works on an
  // object without a handle.
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A message-map entry wins over the built-in routing: an entry for WM_COMMAND itself would keep
  // command entries from ever being searched.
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
      // A null lParam clears the text.
      state_->text = lParam ? platform::ui::TextOf(lParam) : "";
      return TRUE;
    case WM_SETFONT:
      // lParam is passed on as SetFont's redraw flag.
      SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), static_cast<BOOL>(lParam));
      return 0;
    case WM_GETFONT:
      // Answers the stored font's handle, or 0 when no font has been set.
      return state_->font ? reinterpret_cast<LRESULT>(state_->font->GetSafeHandle()) : 0;
    default:
      return 0;
  }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Control id in the low word and code in the high word; for example, wParam 0x00030065
  // dispatches code 3 for id 101.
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
  // The caller's result is optional, and it receives 0 when no entry handled the notification.
  if (result)
    *result = answer;
  return handled ? TRUE : FALSE;
}

void CWnd::NotifyParentCommand(UINT code) {
  // Without a handle or a parent, nothing is sent.
  if (!m_hWnd || !state_->parent)
    return;
  // The id is cut to 16 bits to fit the low word, so id 0x10065 reaches the parent as 101.
  state_->parent->SendMessage(WM_COMMAND,
                              MAKEWPARAM(static_cast<WORD>(state_->id), static_cast<WORD>(code)),
                              platform::ui::ToLParam(m_hWnd));
}

LRESULT CWnd::NotifyParent(NMHDR& header, UINT code) {
  // The header is filled before the early return, so the caller always gets it filled, even when 0
  // comes back unsent.
  header.hwndFrom = m_hWnd;
  // Cut to a WORD like the command path, so the parent sees the same id for both kinds of notice.
  header.idFrom = static_cast<UINT_PTR>(static_cast<WORD>(state_->id));
  header.code = code;
  if (!m_hWnd || !state_->parent)
    return 0;
  return state_->parent->SendMessage(WM_NOTIFY, header.idFrom, platform::ui::ToLParam(&header));
}
