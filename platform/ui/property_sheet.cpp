/*
 * Runs a modal property sheet or wizard over pages it stores but does not delete. DoModal creates
 * the window, lays out a button row sized to the largest page template, activates the start page
 * and runs the loop until EndDialog. Activate moves between pages: the leaving page validates, the
 * target is created on first use, and the target's OnSetActive can refuse. Button commands arrive
 * through the message map and call the current page's wizard, apply or cancel handlers.
 * Wizard-button changes and PressButton are posted and take effect in DefWindowProc.
 */
#include "platform/ui/property_sheet.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/front_end.h"
#include "platform/ui/model.h"
#include "platform/ui/resource_handle.h"
#include "platform/ui/window_state.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_COMMAND(ID_WIZBACK, OnBack)
ON_COMMAND(ID_WIZNEXT, OnNext)
ON_COMMAND(ID_WIZFINISH, OnFinish)
ON_COMMAND(IDCANCEL, OnCancelButton)
ON_COMMAND(IDOK, OnOkButton)
ON_COMMAND(ID_APPLY_NOW, OnApplyButton)
ON_COMMAND(IDHELP, OnHelpButton)
END_MESSAGE_MAP()

namespace {

bool HasFocusInside(const CWnd& page) {
  // Walks from the focused window up through its parents, so focus on any control inside the page
  // counts.
  for (const CWnd* window = CWnd::GetFocus(); window; window = window->GetParent()) {
    if (window == &page)
      return true;
  }
  return false;
}

// The page that becomes current takes the keyboard focus on its first tab
// stop, unless its own code put the focus inside it already.
void FocusFirstTabStop(CPropertyPage& page) {
  if (HasFocusInside(page))
    return;
  // Children are visited in creation order, so the first visible, enabled tab stop wins. A page
  // without one leaves the focus where it was.
  for (CWnd* child : platform::ui::ChildrenOf(page)) {
    if ((child->GetStyle() & WS_TABSTOP) && child->IsWindowVisible() && child->IsWindowEnabled()) {
      child->SetFocus();
      return;
    }
  }
}

// The sheet's layout in pixels: pages at the top left, the button row below.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// The bar centres the buttons vertically: y = page height + (40 - 23) / 2 = page height + 8.
constexpr int kButtonBarHeight = 40;
constexpr int kMinimumWidth = 400;

// One button of the sheet: the command id it sends and its caption.
struct ButtonRow {
  int id;
  const char* text;
};

// Buttons from left to right. ApplyWizardButtons later shows or hides Next and Finish.
constexpr ButtonRow kWizardButtons[] = {
    {ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"}, {ID_WIZFINISH, "Finish"},
    {IDCANCEL, "Cancel"},    {IDHELP, "Help"},
};

constexpr ButtonRow kPlainButtons[] = {
    {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {IDHELP, "Help"}};

}  // namespace

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent) {
  // The stored caption is what DoModal gives the window and what error reports name.
  m_psh.pszCaption = caption;
  m_psh.nStartPage = selectPage;
  SetWindowText(caption);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(std::string(), parent, selectPage) {
  std::string caption;
  AfxLoadString(captionId, caption);
  SetTitle(caption);
}

CPropertySheet::~CPropertySheet() {
  // Clears each page's back pointer, so a page destroyed later does not call RemovePage on this
  // sheet. The pages themselves are not deleted.
  if (m_hWnd)
    CWnd::DestroyWindow();
  for (CPropertyPage* page : pages_)
    page->sheet_ = nullptr;
}

// Calls `action` only for pages whose window exists. Pages never activated are skipped.
template <class Action>
void CPropertySheet::ForEachCreatedPage(Action action) {
  // A handler may add or remove pages: walk a copy.
  for (CPropertyPage* page : std::vector<CPropertyPage*>(pages_)) {
    if (page->m_hWnd)
      action(*page);
  }
}

// ---- pages -------------------------------------------------------------------------------

void CPropertySheet::AddPage(CPropertyPage* page) {
  // Null and duplicate pages are ignored, so a page appears in the list at most once.
  if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end())
    return;
  // A page added while the sheet runs is created only when it is first activated.
  pages_.push_back(page);
  page->sheet_ = this;
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
  RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index) {
  // An unknown page pointer arrives here as -1 and is ignored like any other out-of-range index.
  if (index < 0 || index >= GetPageCount())
    return;
  CPropertyPage* page = pages_[static_cast<std::size_t>(index)];
  // While running, the sheet first leaves the removed active page, preferring the next page, else
  // the previous one. Removing index 2 of 3 activates index 1.
  if (m_hWnd && index == active_) {
    const int neighbour = index + 1 < GetPageCount() ? index + 1 : index - 1;
    if (neighbour >= 0)
      Activate(neighbour);
  }
  // The page's window is destroyed whether or not it was current.
  if (page->m_hWnd)
    page->DestroyWindow();
  pages_.erase(pages_.begin() + index);
  page->sheet_ = nullptr;
  // Pages after the removed one shift down by one. If the removed page stayed current (it was the
  // only page, or its neighbour refused), no page is active.
  if (active_ == index)
    active_ = -1;
  else if (active_ > index)
    --active_;
}

int CPropertySheet::GetPageCount() const {
  return static_cast<int>(pages_.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  return GetPage(GetActiveIndex());
}

int CPropertySheet::GetActiveIndex() const {
  // Before the window exists, the start page stands in for the active one.
  return m_hWnd ? active_ : static_cast<int>(m_psh.nStartPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount())
    return FALSE;
  if (!m_hWnd) {
    // Before DoModal only the start page is recorded. DoModal clamps it and activates it.
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  return Activate(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
  return SetActivePage(GetPageIndex(page));
}

// The steps run in order: the leaving page validates (and can refuse), the target is created if
// needed, the visible page swaps, then the target's OnSetActive decides. A refusal brings the
// previous page back.
BOOL CPropertySheet::Activate(int index) {
  CPropertyPage* target = GetPage(index);
  if (!target)
    return FALSE;
  const int previous = active_;
  CPropertyPage* leaving = GetPage(previous);
  if (leaving && !leaving->OnKillActive())
    return FALSE;
  if (!target->m_hWnd) {
    // Makes the page's first OnSetActive skip UpdateData, because OnInitDialog has already loaded
    // the controls.
    target->firstSetActive_ = true;
    // Created hidden; its OnInitDialog runs now, even when it is only passed through.
    if (!target->CreateFromTemplate(this, WS_CHILD))
      return FALSE;
    target->SetWindowText(target->GetCaption());
  }
  if (leaving && leaving != target)
    leaving->ShowWindow(SW_HIDE);
  // active_ is set before OnSetActive, so handlers that ask for the active page see the target.
  active_ = index;
  target->ShowWindow(SW_SHOW);
  if (target->OnSetActive()) {
    // A handler in OnSetActive may have moved to another page. The focus goes to the target only
    // if it is still current.
    if (active_ == index)
      FocusFirstTabStop(*target);
    return TRUE;
  }
  // Refused: the page that was current comes back (unless a handler moved on).
  if (active_ == index && leaving && leaving != target) {
    target->ShowWindow(SW_HIDE);
    active_ = previous;
    leaving->ShowWindow(SW_SHOW);
    leaving->OnSetActive();
  }
  // With no previous page (the first activation), the refused target stays current. DoModal then
  // reports it and ends with -1.
  return FALSE;
}

// ---- wizard buttons ------------------------------------------------------------------------

void CPropertySheet::SetWizardButtons(DWORD flags) {
  if (!m_hWnd) {
    wizardButtons_ = flags;
    return;
  }
  // Posted, so the change takes effect after the current handler (often OnSetActive) returns, when
  // DefWindowProc receives PSM_SETWIZBUTTONS.
  PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

void CPropertySheet::ApplyWizardButtons(DWORD flags) {
  wizardButtons_ = flags;
  const auto set = [this](int id, bool shown, bool enabled) {
    if (CWnd* button = GetDlgItem(id)) {
      button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
      button->EnableWindow(enabled ? TRUE : FALSE);
    }
  };
  // Either finish flag puts Finish where Next was, unless PSH_WIZARDHASFINISH keeps both. For
  // example, BACK|DISABLEDFINISH shows Back enabled, hides Next, and shows Finish disabled. Back
  // is always shown.
  const bool finishMode = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  const bool both = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
  set(ID_WIZBACK, true, (flags & PSWIZB_BACK) != 0);
  set(ID_WIZNEXT, both || !finishMode, (flags & PSWIZB_NEXT) != 0);
  set(ID_WIZFINISH, both || finishMode, (flags & PSWIZB_FINISH) != 0);
}

void CPropertySheet::SetFinishText(const std::string& text) {
  // Stored so that DoModal can apply it to the Finish button it creates later.
  finishText_ = text;
  if (CWnd* finish = GetDlgItem(ID_WIZFINISH))
    finish->SetWindowText(text);
}

void CPropertySheet::PressButton(int button) {
  // Posted, so the press runs after the caller returns. DefWindowProc maps the index to a button
  // id.
  if (m_hWnd)
    PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

void CPropertySheet::SetTitle(const std::string& title, UINT) {
  m_psh.pszCaption = title;
  SetWindowText(title);
}

// ---- running -------------------------------------------------------------------------------

void CPropertySheet::CreateButtons() {
  // The sheet is at least 400 pixels wide and as tall as the tallest page template, converted from
  // dialog units. Pages without a template add nothing.
  int width = kMinimumWidth;
  int height = 0;
  for (CPropertyPage* page : pages_) {
    if (const auto* found =
            platform::resources::FindDialogTemplate(page->TemplateInstance(), page->TemplateId())) {
      width = std::max(width, platform::ui::DialogUnitsToPixelsX(found->width));
      height = std::max(height, platform::ui::DialogUnitsToPixelsY(found->height));
    }
  }
  MoveWindow(0, 0, width, height + kButtonBarHeight);
  const bool wizard = IsWizardMode();
  const ButtonRow* rows = wizard ? kWizardButtons : kPlainButtons;
  const std::size_t count = wizard ? std::size(kWizardButtons) : std::size(kPlainButtons);
  // Buttons are right-aligned. With the four plain buttons at width 400, x starts at 400 - 4 * 81
  // = 76, and the last button ends at 394, leaving one 6-pixel gap.
  int x = width - static_cast<int>(count) * (kButtonWidth + kButtonGap);
  const int y = height + (kButtonBarHeight - kButtonHeight) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    auto button = std::make_unique<CButton>();
    button->SetWindowText(rows[i].text);
    button->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                   CRect(x, y, x + kButtonWidth, y + kButtonHeight), this,
                   static_cast<UINT>(rows[i].id));
    x += kButtonWidth + kButtonGap;
    // The sheet's window state keeps the buttons as owned children.
    platform::ui::WindowAccess::State(*this).owned.push_back(std::move(button));
  }
  if (!wizard) {
    // In a plain sheet, Apply starts disabled.
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
      apply->EnableWindow(FALSE);
  }
}

INT_PTR CPropertySheet::DoModal() {
  // A sheet that is already running returns -1 without starting a second loop.
  if (m_hWnd)
    return -1;
  // Resets the end state and the active page, so the same sheet object can be shown again.
  modal_.Reset();
  active_ = -1;
  platform::ui::CreateWindowObject(*this, nullptr, 0, WS_VISIBLE, CRect(), m_psh.pszCaption);
  CreateButtons();
  if (IsWizardMode())
    ApplyWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // Now that the Finish button exists, a text set earlier is applied to it.
  if (!finishText_.empty())
    SetFinishText(finishText_);
  OnInitDialog();
  // A start page past the end is clamped to the last page: start 7 with three pages activates
  // index 2. An empty sheet gives -1, and the dialog is ended with -1 before the loop.
  const int start = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
  if (start < 0 || !Activate(start)) {
    platform::ui::ReportUiError("the property sheet \"" + m_psh.pszCaption +
                                "\" has no page it can show");
    EndDialog(-1);
  }
  modal_.Run(*this, "the property sheet \"" + m_psh.pszCaption + "\"");
  // Page windows are destroyed before the sheet's window. The page objects remain for the caller
  // to read.
  ForEachCreatedPage([](CPropertyPage& page) { page.DestroyWindow(); });
  DestroyWindow();
  active_ = -1;
  return modal_.Result();
}

BOOL CPropertySheet::OnInitDialog() {
  return TRUE;
}

void CPropertySheet::EndDialog(int result) {
  modal_.End(result);
}

platform::ui::WindowKind CPropertySheet::UiKind() const {
  return platform::ui::WindowKind::kPropertySheet;
}

// ---- button handlers -------------------------------------------------------------------------

void CPropertySheet::MoveAfter(LRESULT answer, int direction) {
  // The page's answer: -1 stays, 0 moves one page in `direction`, and any other value is a
  // template id to jump to. Nothing happens once a handler has ended the dialog.
  if (modal_.IsEnded() || answer == -1)
    return;
  if (answer == 0) {
    // The neighbour of the page that is current now (a handler may have moved on).
    const int target = active_ + direction;
    // Moving past either end does nothing.
    if (target >= 0 && target < GetPageCount())
      Activate(target);
    return;
  }
  for (int i = 0; i < GetPageCount(); ++i) {
    // The first page built from that template id wins.
    if (static_cast<LRESULT>(pages_[static_cast<std::size_t>(i)]->TemplateId()) == answer) {
      Activate(i);
      return;
    }
  }
  platform::ui::ReportUiError("no page with dialog id " + std::to_string(answer) +
                              " to go to; the wizard stays");
}

void CPropertySheet::OnBack() {
  // Back and Next do nothing when no page is active.
  if (CPropertyPage* page = GetPage(active_))
    MoveAfter(page->OnWizardBack(), -1);
}

void CPropertySheet::OnNext() {
  if (CPropertyPage* page = GetPage(active_))
    MoveAfter(page->OnWizardNext(), +1);
}

void CPropertySheet::OnFinish() {
  CPropertyPage* page = GetPage(active_);
  // With no active page, Finish ends the dialog at once. Otherwise the page's OnWizardFinish can
  // refuse.
  if (!page || page->OnWizardFinish())
    EndDialog(ID_WIZFINISH);
}

void CPropertySheet::OnCancelButton() {
  CPropertyPage* page = GetPage(active_);
  // Only the current page can refuse. Then every created page is reset, including pages the user
  // left earlier.
  if (page && !page->OnQueryCancel())
    return;
  ForEachCreatedPage([](CPropertyPage& created) { created.OnReset(); });
  EndDialog(IDCANCEL);
}

void CPropertySheet::OnOkButton() {
  CPropertyPage* page = GetPage(active_);
  // Only the current page validates here, because the others validated when they were left. Every
  // created page then gets OnApply.
  if (page && !page->OnKillActive())
    return;
  OnApplyButton();
  EndDialog(IDOK);
}

void CPropertySheet::OnApplyButton() {
  ForEachCreatedPage([](CPropertyPage& created) { created.OnApply(); });
}

void CPropertySheet::OnHelpButton() {}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  // Only key presses are handled.
  if (!msg || msg->message != WM_KEYDOWN)
    return FALSE;
  const auto press = [this](int id) {
    CWnd* button = GetDlgItem(id);
    if (!button || !button->IsWindowVisible() || !button->IsWindowEnabled())
      return false;
    // Sent synchronously as a click, so it reaches the handler through the message map.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    return true;
  };
  if (msg->wParam == VK_ESCAPE) {
    // Escape is used up even when Cancel is hidden or disabled; in that case nothing happens.
    press(IDCANCEL);
    return TRUE;
  }
  if (msg->wParam != VK_RETURN)
    return FALSE;
  // A focused control that takes Enter itself (a multi-line edit) keeps the key. Otherwise the
  // default button is pressed, and the key is used up either way.
  if (platform::ui::FocusTakesEnter())
    return FALSE;
  (void)platform::ui::PressDefaultButton(*this);
  return TRUE;
}

LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PSM_SETWIZBUTTONS:
      ApplyWizardButtons(static_cast<DWORD>(lParam));
      return 0;
    case PSM_PRESSBUTTON: {
      // PSM_PRESSBUTTON's wParam indexes this table: 0 is Back and 6 is Help. Other values are
      // ignored.
      constexpr int kButtonIds[] = {ID_WIZBACK,   ID_WIZNEXT, ID_WIZFINISH, IDOK,
                                    ID_APPLY_NOW, IDCANCEL,   IDHELP};
      const auto button = static_cast<std::size_t>(wParam);
      if (button < std::size(kButtonIds))
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kButtonIds[button]), BN_CLICKED), 0);
      return 0;
    }
    case WM_CLOSE:
      // Closing the window acts as the Cancel button, so the current page can still refuse.
      OnCancelButton();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
