// Property pages and the property sheet in wizard mode.
//
// Navigation (wizard mode), the rules the pages are written against:
// - Next / Back: the current page's OnWizardNext / OnWizardBack answers
//     0   the default move: to the neighbour (index + 1 / - 1) of the page that
//         is current when the handler returns (a handler may have moved the
//         sheet with SetActivePage first: "pass through" a page);
//     -1  stay where the sheet is now;
//     id  go to the page whose template id is `id` (no such page: stay).
//   No neighbour (past either end): stay.
// - SetActivePage (index or page), also inside handlers: the current page's
//   OnKillActive runs (FALSE keeps the current page and ends the move); the
//   target is created on its first activation (its window is built from its
//   template and its OnInitDialog runs, even when it is only passed through);
//   it becomes the current page and its OnSetActive runs (FALSE: the page
//   that was current is activated again); accepted, the page's first tab
//   stop takes the focus unless the focus is inside the page already. Activating the current page
//   again reruns OnKillActive and OnSetActive. Before the sheet runs, SetActivePage only chooses
//   the start page.
// - SetWizardButtons is posted: the buttons change when the UI thread's queue
//   is pumped, and the last request wins. Back is enabled by PSWIZB_BACK;
//   with PSWIZB_FINISH (or PSWIZB_DISABLEDFINISH) the Finish button replaces
//   Next, else Next shows, enabled by PSWIZB_NEXT (PSH_WIZARDHASFINISH shows
//   both). PressButton is posted too.
// - Finish runs the current page's OnWizardFinish; nonzero closes the sheet
//   with ID_WIZFINISH. Cancel (and Escape, and closing the window) runs the
//   current page's OnQueryCancel; TRUE runs OnCancel (through OnReset) of
//   every created page in index order and closes the sheet with IDCANCEL.
//
// Running: DoModal creates the sheet window with its buttons (Back
// ID_WIZBACK, Next ID_WIZNEXT, Finish ID_WIZFINISH, Cancel IDCANCEL, Help
// IDHELP), runs the sheet's OnInitDialog, activates the start page, hands the
// sheet to the front end until it ends, then destroys the page windows and
// its own. The page objects are the caller's (AddPage does not take them).
// Without wizard mode the sheet shows OK (IDOK: OnKillActive and OnOK of every
// created page, then IDOK), Cancel, Apply and Help.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

inline constexpr DWORD PSWIZB_BACK = 0x0001;
inline constexpr DWORD PSWIZB_NEXT = 0x0002;
inline constexpr DWORD PSWIZB_FINISH = 0x0004;
inline constexpr DWORD PSWIZB_DISABLEDFINISH = 0x0008;

inline constexpr DWORD PSH_HASHELP = 0x0200;
inline constexpr DWORD PSH_WIZARDHASFINISH = 0x0010;
inline constexpr DWORD PSH_WIZARD = 0x0020;
inline constexpr DWORD PSH_USEHICON = 0x0002;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
inline constexpr DWORD PSH_WIZARD97 = 0x01000000;
inline constexpr DWORD PSH_WATERMARK = 0x00008000;
inline constexpr DWORD PSH_HEADER = 0x00080000;

inline constexpr DWORD PSP_DEFAULT = 0x0000;
inline constexpr DWORD PSP_USETITLE = 0x0008;
inline constexpr DWORD PSP_HASHELP = 0x0020;
inline constexpr DWORD PSP_HIDEHEADER = 0x0800;
inline constexpr DWORD PSP_USEHEADERTITLE = 0x1000;
inline constexpr DWORD PSP_USEHEADERSUBTITLE = 0x2000;

inline constexpr int PSBTN_BACK = 0;
inline constexpr int PSBTN_NEXT = 1;
inline constexpr int PSBTN_FINISH = 2;
inline constexpr int PSBTN_OK = 3;
inline constexpr int PSBTN_APPLYNOW = 4;
inline constexpr int PSBTN_CANCEL = 5;
inline constexpr int PSBTN_HELP = 6;

// Messages the sheet posts to itself.
inline constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
inline constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;

// Recorded page settings (front ends show them).
struct PROPSHEETPAGE {
  DWORD dwFlags = PSP_DEFAULT;
  HICON hIcon = nullptr;
  std::string pszTitle;
  std::string pszHeaderTitle;
  std::string pszHeaderSubTitle;
};

// Recorded sheet settings; dwFlags & PSH_WIZARD selects wizard mode.
struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
  HICON hIcon = nullptr;
  std::string pszCaption;
  UINT nStartPage = 0;
  HBITMAP hbmWatermark = nullptr;
  HBITMAP hbmHeader = nullptr;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  // `captionId`: a string of the resource module replacing the template's caption.
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  ~CPropertyPage() override;

  PROPSHEETPAGE m_psp;

  // Activation: the base runs UpdateData(FALSE) on every activation but the
  // first (OnInitDialog did it then) and returns TRUE.
  virtual BOOL OnSetActive();
  // Deactivation: the base runs UpdateData(TRUE) and returns its result.
  virtual BOOL OnKillActive();
  virtual LRESULT OnWizardNext();  // base: 0
  virtual LRESULT OnWizardBack();  // base: 0
  virtual BOOL OnWizardFinish();   // base: TRUE
  virtual BOOL OnQueryCancel();    // base: TRUE
  virtual void OnReset();          // base: OnCancel()
  void OnCancel() override;        // base: nothing (the sheet closes itself)
  void OnOK() override;            // base: nothing
  virtual BOOL OnApply();          // base: OnOK(), TRUE

  void SetModified(BOOL changed = TRUE);
  // The caption shown for the page: the caption string, else the template's.
  std::string GetCaption() const;
  // The sheet the page was added to; null before.
  CPropertySheet* GetParentSheet() const { return sheet_; }
  // True once the page's window has been created in the current run.
  bool IsCreated() const { return m_hWnd != nullptr; }
  platform::ui::WindowKind UiKind() const override;

 protected:
  static const platform::ui::MessageMap* GetThisMessageMap();
  const platform::ui::MessageMap* GetMessageMap() const override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  friend class CPropertySheet;
  friend class platform::ui::WindowAccess;
  CPropertySheet* sheet_ = nullptr;
  UINT captionId_ = 0;
  bool firstSetActive_ = true;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  explicit CPropertySheet(const std::string& caption = std::string(), CWnd* parent = nullptr,
                          UINT selectPage = 0);
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  PROPSHEETHEADER m_psh;
  // The owner given at construction (recorded; the sheet runs as a top-level window).
  CWnd* m_pParentWnd = nullptr;

  void AddPage(CPropertyPage* page);
  // Removing the current page of a running sheet activates its neighbour first.
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const;
  CPropertyPage* GetPage(int index) const;  // null out of range
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  int GetPageIndex(CPropertyPage* page) const;  // -1 when not added
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);

  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  bool IsWizardMode() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  void SetWizardButtons(DWORD flags);
  void SetFinishText(const std::string& text);
  void PressButton(int button);
  void SetTitle(const std::string& title, UINT style = 0);

  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int result);

  // Recorded state for front ends.
  DWORD WizardButtons() const { return wizardButtons_; }
  std::string FinishText() const { return finishText_; }

  platform::ui::WindowKind UiKind() const override;

 protected:
  static const platform::ui::MessageMap* GetThisMessageMap();
  const platform::ui::MessageMap* GetMessageMap() const override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class platform::ui::WindowAccess;
  void OnBack();
  void OnNext();
  void OnFinish();
  void OnCancelButton();
  void OnOkButton();
  void OnApplyButton();
  void OnHelpButton();
  // Calls `action` for every page whose window exists, in index order.
  template <class Action>
  void ForEachCreatedPage(Action action);
  void ApplyWizardButtons(DWORD flags);
  BOOL Activate(int index);
  void MoveAfter(LRESULT answer, int direction);
  void CreateButtons();

  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  DWORD wizardButtons_ = 0;
  std::string finishText_;
  platform::ui::ModalState modal_;
};
