// Message maps: per-class tables that bind command codes (button clicked, edit
// changed, combo selection changed), notification codes (click, column click,
// item changed, key down, tree selection changed) and messages to member
// handlers. A window looks a message up in its own class's table, then in its
// base class's, and so on; the first entry that matches handles it.
//
// In the class:     DECLARE_MESSAGE_MAP()          (leaves the class "protected:")
// In the .cpp:
//   BEGIN_MESSAGE_MAP(CMyPage, CPropertyPage)
//     ON_BN_CLICKED(IDC_APPLY, OnApply)             // void OnApply();
//     ON_EN_CHANGE(IDC_NAME, OnNameChange)          // void OnNameChange();
//     ON_CBN_SELCHANGE(IDC_MODEL, OnModelChange)    // void OnModelChange();
//     ON_NOTIFY(NM_CLICK, IDC_TREE, OnClickTree)    // void OnClickTree(NMHDR*, LRESULT*);
//     ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, OnColumnClick)
//     ON_COMMAND_RANGE(IDC_FIRST, IDC_LAST, OnAny)  // void OnAny(UINT id);
//     ON_MESSAGE(WM_APP + 1, OnRowsRead)            // LRESULT OnRowsRead(WPARAM, LPARAM);
//   END_MESSAGE_MAP()
//
// Handlers name members of the class or of one of its bases. Tables are built
// once, on first use, and are read-only afterwards.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/basic_types.h"
#include "platform/ui/notifications.h"

class CCmdTarget;

namespace platform::ui {

enum class EntryKind {
  kCommand,  // WM_COMMAND: code + control id (range)
  kNotify,   // WM_NOTIFY: code + control id (range)
  kMessage,  // any other message by number
};

// What reaches a handler thunk.
struct HandlerCall {
  UINT id = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  NMHDR* header = nullptr;    // kNotify only
  LRESULT* result = nullptr;  // kNotify: the handler's answer (starts at 0)
};

struct MessageMapEntry {
  EntryKind kind = EntryKind::kCommand;
  UINT code = 0;  // command/notification code, or the message number
  UINT firstId = 0;
  UINT lastId = 0;
  std::function<LRESULT(CCmdTarget&, const HandlerCall&)> handler;
};

class MessageMap {
 public:
  MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
      : base_(base), entries_(entries) {}

  // The first entry of this table or its bases that handles `kind`/`code`
  // for control `id` (ignored for kMessage); null when none does.
  [[nodiscard]] const MessageMapEntry* Find(EntryKind kind, UINT code, UINT id) const;

 private:
  const MessageMap* base_;
  std::vector<MessageMapEntry> entries_;
};

// Entry builders. `T` is the class whose table holds the entry; the window the
// table belongs to is always a T, so the handler is called on it as a T.
template <class T>
MessageMapEntry CommandEntry(UINT code, UINT id, void (T::*fn)()) {
  return {EntryKind::kCommand, code, id, id,
          [fn](CCmdTarget& target, const HandlerCall&) -> LRESULT {
            (static_cast<T&>(target).*fn)();
            return 0;
          }};
}
template <class T>
MessageMapEntry CommandRangeEntry(UINT code, UINT first, UINT last, void (T::*fn)(UINT)) {
  return {EntryKind::kCommand, code, first, last,
          [fn](CCmdTarget& target, const HandlerCall& call) -> LRESULT {
            (static_cast<T&>(target).*fn)(call.id);
            return 0;
          }};
}
template <class T>
MessageMapEntry NotifyEntry(UINT code, UINT id, void (T::*fn)(NMHDR*, LRESULT*)) {
  return {EntryKind::kNotify, code, id, id,
          [fn](CCmdTarget& target, const HandlerCall& call) -> LRESULT {
            (static_cast<T&>(target).*fn)(call.header, call.result);
            return 0;
          }};
}
template <class T>
MessageMapEntry NotifyRangeEntry(UINT code, UINT first, UINT last,
                                 void (T::*fn)(UINT, NMHDR*, LRESULT*)) {
  return {EntryKind::kNotify, code, first, last,
          [fn](CCmdTarget& target, const HandlerCall& call) -> LRESULT {
            (static_cast<T&>(target).*fn)(call.id, call.header, call.result);
            return 0;
          }};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {EntryKind::kMessage, message, 0, 0,
          [fn](CCmdTarget& target, const HandlerCall& call) -> LRESULT {
            return (static_cast<T&>(target).*fn)(call.wParam, call.lParam);
          }};
}

}  // namespace platform::ui

#define DECLARE_MESSAGE_MAP()                                   \
 protected:                                                     \
  static const ::platform::ui::MessageMap* GetThisMessageMap(); \
  const ::platform::ui::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                        \
  const ::platform::ui::MessageMap* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                                       \
  }                                                                   \
  const ::platform::ui::MessageMap* theClass::GetThisMessageMap() {   \
    using ThisClass = theClass;                                       \
    static_assert(sizeof(ThisClass) > 0);                             \
    using TheBaseClass = baseClass;                                   \
    static const ::platform::ui::MessageMap map(TheBaseClass::GetThisMessageMap(), {
#define END_MESSAGE_MAP() \
  });                     \
  return &map;            \
  }

#define ON_CONTROL(code, id, memberFxn) \
  ::platform::ui::CommandEntry<ThisClass>(code, id, &ThisClass::memberFxn),
#define ON_COMMAND(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_COMMAND_RANGE(firstId, lastId, memberFxn) \
  ::platform::ui::CommandRangeEntry<ThisClass>(BN_CLICKED, firstId, lastId, &ThisClass::memberFxn),
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFxn) \
  ::platform::ui::CommandRangeEntry<ThisClass>(code, firstId, lastId, &ThisClass::memberFxn),
#define ON_NOTIFY(code, id, memberFxn) \
  ::platform::ui::NotifyEntry<ThisClass>(code, id, &ThisClass::memberFxn),
#define ON_NOTIFY_RANGE(code, firstId, lastId, memberFxn) \
  ::platform::ui::NotifyRangeEntry<ThisClass>(code, firstId, lastId, &ThisClass::memberFxn),
#define ON_MESSAGE(message, memberFxn) \
  ::platform::ui::MessageEntry<ThisClass>(message, &ThisClass::memberFxn),
