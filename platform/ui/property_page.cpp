/*
 * A dialog page whose activation, validation, apply and cancel steps are called by the owning
 * CPropertySheet. The base versions accept every step and exchange data when the page is shown and
 * left. The caption comes from a string resource when one is given, else from the template.
 */
#include "platform/resources/resources.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/resource_handle.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), captionId_(captionId) {
  // Marks that the caption comes from string captionId_ and not from the template.
  if (captionId_)
    m_psp.dwFlags |= PSP_USETITLE;
}

// A page destroyed before its sheet removes itself from the sheet's page list.
CPropertyPage::~CPropertyPage() {
  if (sheet_)
    sheet_->RemovePage(this);
}

// Each later activation reloads the controls from the members, so changes made to the members
// while the page was hidden show up.
BOOL CPropertyPage::OnSetActive() {
  // OnInitDialog exchanged the data on the first activation.
  if (firstSetActive_)
    firstSetActive_ = false;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
  // FALSE when validation fails, which keeps the sheet on this page.
  return UpdateData(TRUE);
}

LRESULT CPropertyPage::OnWizardNext() {
  // 0 moves the wizard one page forward. A template id jumps to that page, and -1 stays.
  return 0;
}

LRESULT CPropertyPage::OnWizardBack() {
  return 0;
}

BOOL CPropertyPage::OnWizardFinish() {
  return TRUE;
}

BOOL CPropertyPage::OnQueryCancel() {
  return TRUE;
}

void CPropertyPage::OnReset() {
  // When the sheet cancels, each created page gets its OnCancel.
  OnCancel();
}

void CPropertyPage::OnCancel() {}

void CPropertyPage::OnOK() {}

BOOL CPropertyPage::OnApply() {
  // Apply runs OnOK and reports success.
  OnOK();
  return TRUE;
}

void CPropertyPage::SetModified(BOOL) {}

std::string CPropertyPage::GetCaption() const {
  if (captionId_) {
    // The string is looked up in the module that holds the page's template.
    if (auto text = platform::resources::FindString(TemplateInstance(), captionId_))
      return *text;
  }
  return TemplateCaption();
}

platform::ui::WindowKind CPropertyPage::UiKind() const {
  return platform::ui::WindowKind::kPropertyPage;
}

// Enter and Escape belong to the sheet, not to the page.
BOOL CPropertyPage::PreTranslateMessage(MSG*) {
  return FALSE;
}
