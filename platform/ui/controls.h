// The simple controls: static text and group box, button (push, check box,
// radio), edit, combo box, progress bar, IP address control, list header.
// UI thread. Each control keeps its state in the object; notifications go to
// the parent window's message map.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/list_items.h"
#include "platform/ui/notifications.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/wnd.h"

// Combo box and list box failures.
inline constexpr int CB_ERR = -1;
inline constexpr int CB_ERRSPACE = -2;
inline constexpr int LB_ERR = -1;

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  platform::ui::WindowKind UiKind() const override;
};

// Push button, check box, radio button or group box, by its style.
class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  // BST_CHECKED / BST_UNCHECKED / BST_INDETERMINATE; check boxes and radios only.
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  platform::ui::WindowKind UiKind() const override;

  // The user's click: toggles a check box, checks a radio button and unchecks
  // the other radio buttons of its group, then sends BN_CLICKED.
  void Click();

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int check_ = BST_UNCHECKED;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  // Limit for typed text (0: none). Text set by code is not cut.
  void SetLimitText(UINT maxChars);
  void LimitText(int maxChars = 0) { SetLimitText(static_cast<UINT>(maxChars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  // Replaces the selection (all text after SetSel(0, -1)); sends EN_CHANGE.
  void ReplaceSel(const std::string& text, BOOL canUndo = FALSE);
  platform::ui::WindowKind UiKind() const override;

  // The user's typing: replaces the text with `text` (cut at the limit),
  // then EN_CHANGE. FALSE, and nothing changes, for a read-only edit and for
  // a number-style edit given anything but digits.
  bool Type(const std::string& text);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT limit_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
};

// Combo box. String search ignores case. With CBS_SORT, AddString keeps the
// entries in case-insensitive order. The window text of a drop-down combo is
// its edit field; of a drop-down list, the selected entry.
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);  // -1: at the end
  int DeleteString(UINT index);                          // entries left, or CB_ERR
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // Selects entry `index` (-1 clears the selection); no notification. Returns
  // the index, or CB_ERR for -1 or an index out of range.
  int SetCurSel(int index);
  // Text of entry `index`; returns its length or CB_ERR.
  int GetLBText(int index, std::string& text) const;
  int GetLBTextLen(int index) const;
  // First entry after `startAfter` (-1: from the top, wrapping round) that
  // begins with `prefix`, ignoring case; CB_ERR when none.
  int FindString(int startAfter, const std::string& prefix) const;
  // Like FindString but the whole entry must equal `text`, ignoring case.
  int FindStringExact(int startAfter, const std::string& text) const;
  // Like FindStringExact, case and all: "Staff" does not find "staff". The
  // one search for the entry that shows a text exactly.
  int FindStringMatchingCase(int startAfter, std::string_view text) const;
  // FindString, then selects what it found; the selection stays when nothing is found.
  int SelectString(int startAfter, const std::string& prefix);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  void LimitText(int maxChars);
  platform::ui::WindowKind UiKind() const override;

  // The user picks entry `index`: selects it, sends CBN_SELCHANGE and CBN_SELENDOK.
  bool Pick(int index);
  // The user types into the edit field of a drop-down combo: CBN_EDITCHANGE.
  bool Type(const std::string& text);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CopyControlState(const CWnd& from) override;

 private:
  struct Entry {
    std::string text;
    DWORD_PTR data = 0;
  };
  std::vector<Entry> entries_;
  int selected_ = -1;
  int limit_ = 0;
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int position);  // returns the previous position; clamped to the range
  int GetPos() const;
  int SetStep(int step);     // returns the previous step
  int StepIt();              // returns the previous position
  int OffsetPos(int delta);  // returns the previous position
  platform::ui::WindowKind UiKind() const override;

 private:
  int lower_ = 0;
  int upper_ = 100;
  int position_ = 0;
  int step_ = 10;
};

constexpr DWORD MAKEIPADDRESS(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
  return (static_cast<DWORD>(b1) << 24) | (static_cast<DWORD>(b2) << 16) |
         (static_cast<DWORD>(b3) << 8) | static_cast<DWORD>(b4);
}

// The IP address control: four fields of at most three digits; a field may
// be blank. For the user's typing and keys it keeps the rules of the
// platform's own control:
// - a field takes digits only; its third digit completes it and moves the
//   caret to the next field; "." moves the caret to the next field too, except
//   the "." typed right after a completed field moved it, which does nothing
//   (so "192.168.1.1" typed straight through fills the four fields);
// - a field completed above 255 becomes 255, a message box says that the
//   field takes 0 to 255, and the caret stays in that field;
// - a field shows what was typed in it ("030") while the caret is in it and
//   the control has the focus, and its number ("30") once the caret leaves;
// - Left at a field's start moves the caret to the end of the field before
//   it, Right at a field's end to the start of the field after it;
//   Backspace deletes the digit before the caret, and at a field's start (an
//   empty field's too) moves the caret to the end of the field before it;
//   with the field's text selected, Left and Right go to its start and end
//   and Backspace empties it;
// - a field the caret moves into by typing, "." or Tab shows its text
//   selected, so that typing replaces it.
// The window text is the dotted form with blank fields empty ("10..0.1");
// a blank box has an empty text. Text set by code (SetWindowText) is read as
// a dotted address whose fields that are no number from 0 to 255 stay blank.
class CIPAddressCtrl : public CWnd {
  DECLARE_DYNAMIC(CIPAddressCtrl)
 public:
  static constexpr int kFieldCount = 4;

  void SetAddress(BYTE b1, BYTE b2, BYTE b3, BYTE b4);
  void SetAddress(DWORD address);
  // The number of non-blank fields; blank fields read as 0.
  int GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const;
  int GetAddress(DWORD& address) const;
  void ClearAddress();
  BOOL IsBlank() const;
  // Gives the control the keyboard focus with the caret in field `field`
  // (0 to 3; a higher number: the first blank field, else the first field).
  void SetFieldFocus(WORD field);
  platform::ui::WindowKind UiKind() const override;

  // For front ends: the field with the caret (0 to 3), where the caret
  // stands in that field's text (an offset; with the whole text selected,
  // the end), whether the whole text is selected, and what field `field`
  // shows (empty when blank).
  [[nodiscard]] int CaretField() const { return caret_; }
  [[nodiscard]] int CaretOffset() const { return caretOffset_; }
  [[nodiscard]] bool CaretSelectsField() const { return caretSelects_; }
  [[nodiscard]] std::string FieldText(int field) const;

  // The user's input, field by field (a front end with a widget per field):
  // - PlaceCaret: the user put the caret into field `field` (a click, Tab):
  //   its text selected; or at `offset` in its text (a click inside it, the
  //   field's own editing).
  // - TypeInField: the user's keystroke left field `field` holding `text`,
  //   with the caret at `caret` in it (nothing: after the text); the rules
  //   above apply, then IPN_FIELDCHANGED (when the field's value changed)
  //   and EN_CHANGE go to the parent. FALSE, and nothing changes, for a text
  //   that is not at most three digits or a field out of range.
  // - TypeSeparator: the user typed "." in field `field`.
  // Keys (WM_KEYDOWN, PressKey in model.h) act at the caret: VK_LEFT,
  // VK_RIGHT and VK_BACK as above; characters (WM_CHAR) are typed at the
  // caret: a digit, or "." as TypeSeparator.
  void PlaceCaret(int field);
  void PlaceCaret(int field, int offset);
  bool TypeInField(int field, const std::string& text, std::optional<int> caret = std::nullopt);
  void TypeSeparator(int field);
  // The user empties the box and types `text` into it from its first field,
  // key by key, under the rules above (a front end without field widgets:
  // the scripted one). FALSE, and nothing changes, for a character other
  // than a digit or "." or for more than four fields.
  bool Type(const std::string& text);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowFields();
  void ForgetTyping();
  // The caret field's text as the user sees it.
  [[nodiscard]] std::string CaretText() const;
  void MoveCaret(int field, int offset, bool selects);
  void TypeKey(char key);
  void PressFieldKey(UINT key);

  int fields_[kFieldCount] = {-1, -1, -1, -1};  // -1: blank
  int caret_ = 0;
  int caretOffset_ = 0;
  bool caretSelects_ = true;
  // The caret field as typed ("030" for 30) since the caret entered it; a
  // field set otherwise shows its number.
  std::optional<std::string> typed_;
  // The caret moved on because the field before was completed: the next
  // "." is the person's habit, not a move.
  bool afterCompletedField_ = false;
};

class CListCtrl;

// The header of a report list: one item per column. Width and text are the
// column's; format and image are the header's own.
class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  int GetItemCount() const;
  BOOL GetItem(int index, HDITEM* item) const;
  BOOL SetItem(int index, HDITEM* item);
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const;
  platform::ui::WindowKind UiKind() const override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CListCtrl;
  CListCtrl* list_ = nullptr;
  CImageList* images_ = nullptr;
};
