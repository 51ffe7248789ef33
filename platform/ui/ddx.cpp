/*
 * Moves values between a dialog's member variables and its controls, in the direction
 * CDataExchange::m_bSaveAndValidate gives. Each DDX function finds its control through
 * PrepareCtrl. Once anything fails, whether a missing control, unreadable text or a failed DDV
 * check, the exchange is marked failed, and every later DDX or DDV call in the same exchange does
 * nothing. Number reading and combo string matching are shared by helpers that several of the
 * public functions use.
 */
#include "platform/ui/ddx.h"

#include <charconv>

#include "platform/ui/controls.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_state.h"

CWnd* CDataExchange::PrepareCtrl(int id) {
  CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
  if (!control) {
    // A missing control is reported and fails the exchange; null goes back to the caller.
    platform::ui::ReportUiError("data exchange with control " + std::to_string(id) +
                                ", which the dialog does not have");
    Fail();
  }
  return control;
}

namespace {

// The control of a live exchange, or null (the exchange failed or ended).
CWnd* Control(CDataExchange* dx, int id) {
  // Stops at the first failure, so a single bad field does not also raise messages for the fields
  // after it.
  if (!dx || dx->Failed())
    return nullptr;
  return dx->PrepareCtrl(id);
}

// Reads a whole decimal number (a leading '+' and blanks around it allowed).
template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
  // Only spaces are trimmed; a tab or other blank is left in and makes the parse fail.
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  if (first == std::string::npos)
    return false;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // The '+' is skipped here because from_chars does not accept one. Example: "  +42 " parses as
  // 42.
  if (*begin == '+')
    ++begin;
  const auto result = std::from_chars(begin, end, value);
  // The whole trimmed text must be used and fit the type: "4 2" stops at the space, and a value
  // too large is out of range, so both fail. For UINT, from_chars also rejects a minus sign.
  return result.ec == std::errc() && result.ptr == end;
}

template <class Number>
void ExchangeNumber(CDataExchange* dx, int id, Number& value, const char* complaint) {
  CWnd* control = Control(dx, id);
  if (!control)
    return;
  if (!dx->m_bSaveAndValidate) {
    control->SetWindowText(std::to_string(value));
    return;
  }
  Number read{};
  // On bad text the member keeps its old value; focus moves to the control so the user can correct
  // it.
  if (!ParseWhole(control->GetWindowText(), read)) {
    AfxMessageBox(complaint, MB_ICONEXCLAMATION);
    control->SetFocus();
    dx->Fail();
    return;
  }
  value = read;
}

constexpr const char* kEnterInteger = "Please enter an integer.";
constexpr const char* kEnterPositive = "Please enter a positive integer.";

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // A control already attached to a window is left alone, so calling this on every exchange
  // attaches it only once.
  if (control.m_hWnd || !dx || dx->Failed())
    return;
  if (!Control(dx, id))
    return;
  if (!control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd))
    dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  CWnd* control = Control(dx, id);
  if (!control)
    return;
  if (dx->m_bSaveAndValidate)
    value = control->GetWindowText();
  else
    control->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  ExchangeNumber(dx, id, value, kEnterInteger);
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
  ExchangeNumber(dx, id, value, kEnterInteger);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  ExchangeNumber(dx, id, value, kEnterPositive);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  auto* button = dynamic_cast<CButton*>(Control(dx, id));
  if (!button)
    return;
  if (dx->m_bSaveAndValidate)
    value = button->GetCheck();
  else
    button->SetCheck(value);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  CWnd* first = Control(dx, id);
  if (!first)
    return;
  // The group: the radio buttons from `id` up to the next control that starts a group.
  std::vector<CButton*> group;
  bool inGroup = false;
  // The children are walked in order. The group starts at `first`, which counts itself when it is
  // a radio button, and ends at the next child with WS_GROUP. Other kinds of control inside it are
  // skipped.
  for (CWnd* child : platform::ui::ChildrenOfWindow(*dx->m_pDlgWnd)) {
    if (child == first) {
      inGroup = true;
    } else if (inGroup && (child->GetStyle() & WS_GROUP)) {
      break;
    }
    auto* button = dynamic_cast<CButton*>(child);
    if (inGroup && button && button->UiKind() == platform::ui::WindowKind::kRadio)
      group.push_back(button);
  }
  if (dx->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      // The last checked button in the group decides the result; with none checked the result
      // stays -1.
      if (group[i]->GetCheck() == BST_CHECKED)
        value = static_cast<int>(i);
    }
    return;
  }
  for (std::size_t i = 0; i < group.size(); ++i)
    group[i]->SetCheck(static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  auto* combo = dynamic_cast<CComboBox*>(Control(dx, id));
  if (!combo)
    return;
  if (dx->m_bSaveAndValidate)
    index = combo->GetCurSel();
  else
    combo->SetCurSel(index);
}

namespace {

void ExchangeComboString(CDataExchange* dx, int id, std::string& value, bool exact) {
  auto* combo = dynamic_cast<CComboBox*>(Control(dx, id));
  if (!combo)
    return;
  if (dx->m_bSaveAndValidate) {
    value = combo->GetWindowText();
    return;
  }
  // Loading selects the first match: a prefix match for DDX_CBString, so "Sta" selects "Staff",
  // and a whole-text match for the exact form.
  const int found = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
  if (found != CB_ERR)
    combo->SetCurSel(found);
  else if ((combo->GetStyle() & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST)
    combo->SetWindowText(value);
}

}  // namespace

void DDX_CBString(CDataExchange* dx, int id, std::string& value) {
  ExchangeComboString(dx, id, value, false);
}

void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value) {
  ExchangeComboString(dx, id, value, true);
}

void DDX_IPAddress(CDataExchange* dx, int id, DWORD& address) {
  auto* control = dynamic_cast<CIPAddressCtrl*>(Control(dx, id));
  if (!control)
    return;
  if (dx->m_bSaveAndValidate)
    control->GetAddress(address);
  else
    control->SetAddress(address);
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars) {
  if (!dx || dx->Failed() || !dx->m_bSaveAndValidate)
    return;
  // The length is the string's size in chars. On failure the field keeps its text and no focus
  // moves.
  if (static_cast<int>(value.size()) > maxChars) {
    AfxMessageBox("Please enter no more than " + std::to_string(maxChars) + " characters.",
                  MB_ICONEXCLAMATION);
    dx->Fail();
  }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
  if (!dx || dx->Failed() || !dx->m_bSaveAndValidate)
    return;
  if (value < minimum || value > maximum) {
    AfxMessageBox("Please enter an integer between " + std::to_string(minimum) + " and " +
                      std::to_string(maximum) + ".",
                  MB_ICONEXCLAMATION);
    dx->Fail();
  }
}
