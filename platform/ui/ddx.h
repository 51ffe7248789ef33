// Dialog data exchange: DoDataExchange calls these for each member it binds.
// With m_bSaveAndValidate FALSE they move members into controls, with TRUE
// controls into members. A failing conversion or check shows its message box
// (texts as the original library's), marks the exchange failed and makes the
// remaining calls of that exchange do nothing; UpdateData then returns FALSE.
// UI thread.
#pragma once

#include <string>

#include "platform/ui/wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control `id` of the dialog; null (and the exchange failed, with an
  // error report) when the dialog has no such control.
  CWnd* PrepareCtrl(int id);
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// Binds member control `control` to control `id` (once; later calls do nothing).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// Whole decimal number; anything else: "Please enter an integer."
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// `value`: index of the checked button of the group that starts at `id`; -1 when none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// To the control: selects the first entry starting with `value` (or sets the
// edit text of a drop-down combo); from it: the window text.
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
void DDX_IPAddress(CDataExchange* dx, int id, DWORD& address);

// "Please enter no more than N characters."
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars);
// "Please enter an integer between A and B."
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
