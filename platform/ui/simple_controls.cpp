/*
 * Implements static, button, edit, progress and IP address controls, keeping each control's state
 * in its own members and the shared window state. Each control reports a WindowKind through
 * UiKind. Buttons turn mouse presses and the space key into clicks, and an auto radio button
 * clears the other auto radios in its group by walking its parent's child list. The edit and IP
 * address controls take user text through Type and send EN_CHANGE to their parent. The IP address
 * control keeps four fields, with -1 for blank, mirrors them as dotted text, and replays keys one
 * by one against a per-field caret.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/front_end.h"
#include "platform/ui/window_state.h"

using platform::ui::WindowKind;

// ---- CStatic ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

HICON CStatic::SetIcon(HICON icon) {
  // Passes TRUE on both set and get, so GetIcon reads back the same icon slot that SetIcon fills.
  return CWnd::SetIcon(icon, TRUE);
}

HICON CStatic::GetIcon() const {
  return CWnd::GetIcon(TRUE);
}

WindowKind CStatic::UiKind() const {
  // A style whose bits include all of SS_ICON reports kIcon; every other static style reports
  // kStatic.
  return (GetStyle() & SS_ICON) == SS_ICON ? WindowKind::kIcon : WindowKind::kStatic;
}

// ---- CButton ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

// These are the non-automatic check box and radio types, used only by UiKind; Click never changes
// their check state, so their owner sets it.
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_RADIOBUTTON = 0x0004;

// Masks the style down to the button type bits, so other style flags such as WS_GROUP do not
// affect the comparisons.
DWORD ButtonType(const CWnd& button) {
  return button.GetStyle() & BS_TYPEMASK;
}

bool IsAutoRadio(const CWnd& window) {
  // The dynamic_cast keeps Click from treating a non-button sibling with matching style bits as a
  // CButton before it uses static_cast.
  return dynamic_cast<const CButton*>(&window) && ButtonType(window) == BS_AUTORADIOBUTTON;
}

}  // namespace

// The check state lives only in check_; BM_GETCHECK and BM_SETCHECK in DefWindowProc read and
// write this same member.
int CButton::GetCheck() const {
  return check_;
}

void CButton::SetCheck(int check) {
  check_ = check;
}

UINT CButton::GetButtonStyle() const {
  return GetStyle() & BS_TYPEMASK;
}

void CButton::SetButtonStyle(UINT style, BOOL) {
  // Only the type bits are replaced; the rest of the style is kept, and the redraw flag is
  // ignored.
  ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
}

WindowKind CButton::UiKind() const {
  switch (ButtonType(*this)) {
    case BS_GROUPBOX:
      return WindowKind::kGroupBox;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return WindowKind::kCheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return WindowKind::kRadio;
    default:
      return WindowKind::kButton;
  }
}

// Group boxes take no click and send nothing. An auto check box toggles, and any value other than
// checked, such as indeterminate, becomes checked. Every other type still notifies BN_CLICKED.
void CButton::Click() {
  const DWORD type = ButtonType(*this);
  if (type == BS_GROUPBOX)
    return;
  if (type == BS_AUTOCHECKBOX)
    check_ = check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  if (type == BS_AUTORADIOBUTTON) {
    // The group runs from the nearest sibling with WS_GROUP at or before this
    // button to the next sibling with WS_GROUP.
    if (CWnd* parent = GetParent()) {
      // The group is found in the parent's child list, in the order that list holds.
      const auto& siblings = platform::ui::WindowAccess::State(*parent).children;
      const auto self = std::find(siblings.begin(), siblings.end(), this);
      auto first = self;
      // Example: for children [A(WS_GROUP), B, C, D(WS_GROUP), E], clicking C walks back to A. The
      // loop then clears A and B and stops at D.
      while (first != siblings.begin() && !((*first)->GetStyle() & WS_GROUP))
        --first;
      for (auto it = first; it != siblings.end(); ++it) {
        // The first sibling is skipped in this test, because it is the one carrying the group's
        // own WS_GROUP.
        if (it != first && ((*it)->GetStyle() & WS_GROUP))
          break;
        // Only auto radios other than this one are cleared; other controls inside the group are
        // left alone.
        if (*it != this && IsAutoRadio(**it))
          static_cast<CButton*>(*it)->SetCheck(BST_UNCHECKED);
      }
    }
    // The clicked radio ends up checked even when it has no parent to search.
    check_ = BST_CHECKED;
  }
  NotifyParentCommand(BN_CLICKED);
}

// Both a single press and a double click count as one click, so a double click toggles an auto
// check box only once per message.
LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Click();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE)
        Click();
      return 0;
    case BM_GETCHECK:
      return GetCheck();
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

// ---- CEdit ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

void CEdit::SetLimitText(UINT maxChars) {
  // A limit of 0 means no limit in Type.
  limit_ = maxChars;
}

UINT CEdit::GetLimitText() const {
  return limit_;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  if (readOnly)
    ModifyStyle(0, ES_READONLY);
  else
    ModifyStyle(ES_READONLY, 0);
  // Always reports success, whether the flag was set or cleared.
  return TRUE;
}

// The selection is stored without clamping, and the scroll flag is ignored; ReplaceSel clamps the
// selection when it uses it.
void CEdit::SetSel(int start, int end, BOOL) {
  selStart_ = start;
  selEnd_ = end;
}

void CEdit::GetSel(int& start, int& end) const {
  start = selStart_;
  end = selEnd_;
}

// Example: the text "hello" with selection (1,3), replaced by "XY", becomes "hXYlo" with the caret
// at 3. A negative end runs the selection to the end of the text.
void CEdit::ReplaceSel(const std::string& text, BOOL) {
  std::string current = GetWindowText();
  const auto size = static_cast<int>(current.size());
  const int start = std::clamp(selStart_, 0, size);
  const int end = selEnd_ < 0 ? size : std::clamp(selEnd_, start, size);
  current.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
  // The selection collapses to just after the inserted text, so a second call inserts after the
  // first.
  selStart_ = selEnd_ = start + static_cast<int>(text.size());
  SetWindowText(current);
}

WindowKind CEdit::UiKind() const {
  return WindowKind::kEdit;
}

// Replaces the whole text rather than the selection. It refuses read-only boxes, and refuses
// non-digits under ES_NUMBER; empty text passes that check. With a limit of 3, "12345" is stored
// as "123".
bool CEdit::Type(const std::string& text) {
  if (GetStyle() & ES_READONLY)
    return false;
  if ((GetStyle() & ES_NUMBER) && !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      })) {
    return false;
  }
  SetWindowText(limit_ > 0 && text.size() > limit_ ? text.substr(0, limit_) : text);
  return true;
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handler runs first, so the new text is already stored when the parent hears
  // EN_CHANGE. This happens for every WM_SETTEXT, even when the text did not change.
  const LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
  if (message == WM_SETTEXT)
    NotifyParentCommand(EN_CHANGE);
  return result;
}

// ---- CProgressCtrl ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

void CProgressCtrl::SetRange32(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  // Bounds may be given in either order. Example: SetRange32(100, 0) with position 150 clamps the
  // position to 100.
  position_ = std::clamp(position_, std::min(lower_, upper_), std::max(lower_, upper_));
  // Each change to what the bar shows is reported through NoteDrawnChange.
  platform::ui::NoteDrawnChange();
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = lower_;
  upper = upper_;
}

int CProgressCtrl::SetPos(int position) {
  // Example: with range 0..100, SetPos(130) stores 100 and returns the old position.
  const int previous = std::exchange(
      position_, std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_)));
  platform::ui::NoteDrawnChange();
  return previous;
}

int CProgressCtrl::GetPos() const {
  return position_;
}

int CProgressCtrl::SetStep(int step) {
  return std::exchange(step_, step);
}

int CProgressCtrl::StepIt() {
  // Past the end the bar starts over from the beginning.
  const int next = position_ + step_;
  // The position is not clamped here; it wraps instead. Example: with range 0..100, step 10 and
  // position 95, the next value 105 is past 100, so the position becomes 0.
  const int previous = std::exchange(position_, next > upper_ ? lower_ : next);
  platform::ui::NoteDrawnChange();
  return previous;
}

int CProgressCtrl::OffsetPos(int delta) {
  // Goes through SetPos, so the result is clamped and the old position is returned.
  return SetPos(position_ + delta);
}

WindowKind CProgressCtrl::UiKind() const {
  return WindowKind::kProgress;
}

// ---- CIPAddressCtrl ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

namespace {

// A blank field holds -1; a filled field holds 0..255.
constexpr int kBlankField = -1;
constexpr int kFieldCount = CIPAddressCtrl::kFieldCount;
constexpr int kFieldMax = 255;
constexpr std::size_t kFieldDigits = 3;
constexpr int kFieldEnd = static_cast<int>(kFieldDigits);  // a caret offset past any field's text
constexpr char kFieldSeparator = '.';
// Caption of the message box shown for a field above 255.
constexpr const char* kRangeCaption = "Error";

// The message of a field completed above 255, in the words of the platform's
// own control.
std::string FieldRangeMessage(int typed) {
  // Example: typing 300 gives "300 is not a valid entry. Please specify a value between 0 and
  // 255."
  return std::to_string(typed) + " is not a valid entry. Please specify a value between 0 and " +
         std::to_string(kFieldMax) + ".";
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// All blank gives empty text. Otherwise blanks become empty slots between the dots, so {1,-1,3,-1}
// shows as "1..3.".
std::string DottedText(const int (&fields)[kFieldCount]) {
  if (std::all_of(std::begin(fields), std::end(fields), [](int f) { return f == kBlankField; }))
    return std::string();
  std::string text;
  for (int i = 0; i < kFieldCount; ++i) {
    if (i)
      text += kFieldSeparator;
    if (fields[i] != kBlankField)
      text += std::to_string(fields[i]);
  }
  return text;
}

// Splits a dotted text set by code into fields; false for more than four.
bool ParseDotted(std::string_view text, int (&fields)[kFieldCount]) {
  std::fill(std::begin(fields), std::end(fields), kBlankField);
  if (text.empty())
    return true;
  int index = 0;
  while (true) {
    const auto dot = text.find(kFieldSeparator);
    const std::string_view field = text.substr(0, dot);
    // Checked before parsing, so even an empty fifth part fails: "1.2.3.4." returns false.
    if (index == kFieldCount)
      return false;
    int value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // A part that is not a number in 0..255 stays blank rather than failing the parse. "1.x.300.4"
    // gives {1,-1,-1,4}, and "1.2" gives {1,2,-1,-1}.
    if (!field.empty() && result.ec == std::errc() && result.ptr == field.data() + field.size() &&
        value >= 0 && value <= kFieldMax) {
      fields[index] = value;
    }
    ++index;
    if (dot == std::string_view::npos)
      return true;
    text.remove_prefix(dot + 1);
  }
}

}  // namespace

void CIPAddressCtrl::ShowFields() {
  // Writes the window state directly rather than sending WM_SETTEXT, so it neither reparses the
  // text nor sends EN_CHANGE.
  platform::ui::WindowAccess::State(*this).text = DottedText(fields_);
}

// Fields set by code show their numbers; the caret stays in its field, with
// the new text selected.
void CIPAddressCtrl::ForgetTyping() {
  typed_.reset();
  afterCompletedField_ = false;
  caretSelects_ = true;
  // typed_ is reset first, so CaretText returns the field's number and the caret lands after it.
  caretOffset_ = static_cast<int>(CaretText().size());
}

void CIPAddressCtrl::SetAddress(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
  // A BYTE is always 0..255, so no field is blank after this call.
  const int fields[kFieldCount] = {b1, b2, b3, b4};
  std::copy(std::begin(fields), std::end(fields), fields_);
  ShowFields();
  ForgetTyping();
}

void CIPAddressCtrl::SetAddress(DWORD address) {
  // The highest byte goes to the first field: 0x01020304 gives 1, 2, 3, 4.
  SetAddress(static_cast<BYTE>(address >> 24), static_cast<BYTE>(address >> 16),
             static_cast<BYTE>(address >> 8), static_cast<BYTE>(address));
}

// Blank fields read as 0; the return value counts the non-blank fields, from 0 to 4.
int CIPAddressCtrl::GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const {
  BYTE* out[kFieldCount] = {&b1, &b2, &b3, &b4};
  int filled = 0;
  for (int i = 0; i < kFieldCount; ++i) {
    *out[i] = fields_[i] == kBlankField ? 0 : static_cast<BYTE>(fields_[i]);
    filled += fields_[i] == kBlankField ? 0 : 1;
  }
  return filled;
}

int CIPAddressCtrl::GetAddress(DWORD& address) const {
  BYTE b[kFieldCount];
  const int filled = GetAddress(b[0], b[1], b[2], b[3]);
  address = MAKEIPADDRESS(b[0], b[1], b[2], b[3]);
  return filled;
}

void CIPAddressCtrl::ClearAddress() {
  std::fill(std::begin(fields_), std::end(fields_), kBlankField);
  ShowFields();
  ForgetTyping();
}

BOOL CIPAddressCtrl::IsBlank() const {
  return std::all_of(std::begin(fields_), std::end(fields_), [](int f) { return f == kBlankField; })
             ? TRUE
             : FALSE;
}

// A field number past the last one moves to the first blank field, or to field 0 if none is blank.
// Focus is taken first, because the caret text that MoveCaret measures depends on whether the box
// has the focus.
void CIPAddressCtrl::SetFieldFocus(WORD field) {
  int caret = field;
  if (caret >= kFieldCount) {
    const auto* blank = std::find(std::begin(fields_), std::end(fields_), kBlankField);
    caret = blank == std::end(fields_) ? 0 : static_cast<int>(blank - std::begin(fields_));
  }
  SetFocus();
  PlaceCaret(caret);
}

WindowKind CIPAddressCtrl::UiKind() const {
  return WindowKind::kIpAddress;
}

std::string CIPAddressCtrl::FieldText(int field) const {
  if (field < 0 || field >= kFieldCount)
    return std::string();
  // What was typed shows only while the user is at it: the caret in the
  // field and the focus in the box.
  if (field == caret_ && typed_ && GetFocus() == this)
    return *typed_;
  // Out-of-range field numbers and blank fields both give empty text.
  return fields_[field] == kBlankField ? std::string() : std::to_string(fields_[field]);
}

std::string CIPAddressCtrl::CaretText() const {
  return FieldText(caret_);
}

// Leaving a field drops what was typed there. A selecting caret sits after the whole text;
// otherwise the offset is clamped to the text, so kFieldEnd on "12" becomes 2.
void CIPAddressCtrl::MoveCaret(int field, int offset, bool selects) {
  if (field != caret_) {
    caret_ = field;
    typed_.reset();  // the field left shows its number
  }
  afterCompletedField_ = false;
  const int length = static_cast<int>(CaretText().size());
  caretSelects_ = selects;
  caretOffset_ = selects ? length : std::clamp(offset, 0, length);
}

void CIPAddressCtrl::PlaceCaret(int field) {
  // Both overloads clamp the field to 0..3. This one selects the field's text, and the other
  // places a bare caret at the offset.
  MoveCaret(std::clamp(field, 0, kFieldCount - 1), 0, true);
}

void CIPAddressCtrl::PlaceCaret(int field, int offset) {
  MoveCaret(std::clamp(field, 0, kFieldCount - 1), offset, false);
}

// Replaces the field's text with up to three digits, and empty text blanks the field. Example:
// "192" in field 0 stores 192 and moves to field 1, selected and marked so that a following dot is
// swallowed. "300" stores 255, shows "255" selected and opens the range message.
bool CIPAddressCtrl::TypeInField(int field, const std::string& text, std::optional<int> caret) {
  if (field < 0 || field >= kFieldCount || text.size() > kFieldDigits ||
      !std::all_of(text.begin(), text.end(), IsDigit)) {
    return false;
  }
  if (field != caret_)
    PlaceCaret(field);
  afterCompletedField_ = false;
  const bool completed = text.size() == kFieldDigits;
  // std::stoi cannot fail here, because the text is one to three digits.
  const int typed = text.empty() ? kBlankField : std::stoi(text);
  const bool outOfRange = typed > kFieldMax;
  const int value = outOfRange ? kFieldMax : typed;
  // A corrected field shows its number selected, for the next try.
  typed_ = outOfRange ? std::to_string(kFieldMax) : text;
  caretSelects_ = outOfRange;
  // The caller's caret defaults to the end of the text and is clamped to it.
  caretOffset_ = outOfRange ? static_cast<int>(typed_->size())
                            : std::clamp(caret.value_or(static_cast<int>(text.size())), 0,
                                         static_cast<int>(text.size()));
  // IPN_FIELDCHANGED goes out only when the stored value changes; EN_CHANGE follows every accepted
  // edit.
  if (value != fields_[field]) {
    fields_[field] = value;
    ShowFields();
    NMIPADDRESS change;
    change.iField = field;
    change.iValue = value;
    NotifyParent(change, IPN_FIELDCHANGED);
  }
  NotifyParentCommand(EN_CHANGE);
  // Returns before the auto-advance, so a corrected three-digit field keeps the caret for another
  // try.
  if (outOfRange) {
    MessageBox(FieldRangeMessage(typed), kRangeCaption, MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  // Completing the last field does not move the caret.
  if (completed && field + 1 < kFieldCount) {
    PlaceCaret(field + 1);
    afterCompletedField_ = true;
  }
  return true;
}

void CIPAddressCtrl::TypeSeparator(int field) {
  // A dot right after a field was completed by its third digit is swallowed: "192.168" puts 168 in
  // field 1, not field 2.
  const bool habit = afterCompletedField_ && field == caret_;
  afterCompletedField_ = false;
  if (habit)
    return;
  // Otherwise a dot moves to the next field. In the last field the caret stays, with its text
  // selected when it was elsewhere.
  if (field + 1 < kFieldCount)
    PlaceCaret(field + 1);
  else if (field != caret_)
    PlaceCaret(field);
}

// With a selection, the key replaces the whole field. Otherwise it is inserted at the caret: "12"
// with the caret at 1 and key '5' becomes "152", which completes the field and advances.
void CIPAddressCtrl::TypeKey(char key) {
  if (key == kFieldSeparator) {
    TypeSeparator(caret_);
    return;
  }
  std::string text = CaretText();
  if (caretSelects_) {
    (void)TypeInField(caret_, std::string(1, key));
  } else if (text.size() < kFieldDigits) {
    text.insert(static_cast<std::size_t>(caretOffset_), 1, key);
    (void)TypeInField(caret_, text, caretOffset_ + 1);
  }
  // A full field takes no more digits.
}

void CIPAddressCtrl::PressFieldKey(UINT key) {
  std::string text = CaretText();
  const int end = static_cast<int>(text.size());
  // An empty field has nothing selected.
  const bool selects = caretSelects_ && end > 0;
  // Left and Right first collapse a selection to its start or end, then move one digit, then cross
  // into the neighbouring field at its end or start.
  switch (key) {
    case VK_LEFT:
      if (selects || caretOffset_ > 0)
        MoveCaret(caret_, selects ? 0 : caretOffset_ - 1, false);
      else if (caret_ > 0)
        MoveCaret(caret_ - 1, kFieldEnd, false);
      break;
    case VK_RIGHT:
      if (selects || caretOffset_ < end)
        MoveCaret(caret_, selects ? end : caretOffset_ + 1, false);
      else if (caret_ + 1 < kFieldCount)
        MoveCaret(caret_ + 1, 0, false);
      break;
    case VK_BACK:
      // Backspace on a selection blanks the field, which can send IPN_FIELDCHANGED. At offset 0 it
      // only moves to the end of the previous field.
      if (selects) {
        (void)TypeInField(caret_, std::string(), 0);
      } else if (caretOffset_ > 0) {
        text.erase(static_cast<std::size_t>(caretOffset_ - 1), 1);
        (void)TypeInField(caret_, text, caretOffset_ - 1);
      } else if (caret_ > 0) {
        MoveCaret(caret_ - 1, kFieldEnd, false);
      }
      break;
    default:
      break;
  }
}

bool CIPAddressCtrl::Type(const std::string& text) {
  const auto separators = std::count(text.begin(), text.end(), kFieldSeparator);
  if (separators >= kFieldCount || !std::all_of(text.begin(), text.end(), [](char c) {
        return IsDigit(c) || c == kFieldSeparator;
      })) {
    return false;
  }
  std::fill(std::begin(fields_), std::end(fields_), kBlankField);
  ShowFields();
  SetFieldFocus(0);
  for (const char key : text)
    TypeKey(key);
  return true;
}

// Key-down messages reach PressFieldKey, where only Left, Right and Backspace act. Characters
// other than digits and the dot are dropped.
LRESULT CIPAddressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      PressFieldKey(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR: {
      const char key = static_cast<char>(wParam);
      if (IsDigit(key) || key == kFieldSeparator)
        TypeKey(key);
      return 0;
    }
    case WM_SETTEXT: {
      int fields[kFieldCount];
      // A null text clears every field. More than four parts returns FALSE and leaves the fields
      // unchanged; an accepted text sends no change notifications.
      if (!ParseDotted(lParam ? platform::ui::TextOf(lParam) : "", fields))
        return FALSE;
      std::copy(std::begin(fields), std::end(fields), fields_);
      ShowFields();
      ForgetTyping();
      return TRUE;
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
