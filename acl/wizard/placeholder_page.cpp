/*
 * Stands in for an unbuilt page. It counts its activations, posts its row's buttons, lets the
 * sheet take its default Next, and on Back uses the move its finished page will use.
 */
#include "acl/wizard/placeholder_page.h"

#include "acl/wizard/page_flow.h"

namespace corvane {

IMPLEMENT_DYNAMIC(CACLPlaceholderPage, CPropertyPage)

CACLPlaceholderPage::CACLPlaceholderPage(CACLWizard& sheet, const AclPageRow& row)
    : CPropertyPage(row.dialog), sheet_(sheet), row_(row) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLPlaceholderPage::~CACLPlaceholderPage() = default;

BOOL CACLPlaceholderPage::OnSetActive() {
  ++m_nActivations;
  // A row with 0 buttons leaves the buttons the previous page set.
  if (row_.buttons != 0)
    sheet_.SetWizardButtons(row_.buttons);
  return CPropertyPage::OnSetActive();
}

LRESULT CACLPlaceholderPage::OnWizardNext() {
  return Go(sheet_, kDefaultMove);
}

LRESULT CACLPlaceholderPage::OnWizardBack() {
  return Go(sheet_, BackMove());
}

// From page 13, a default Back would land on page 12, so the modify-rule page passes through page
// 3 to reach page 2.
Move CACLPlaceholderPage::BackMove() const {
  switch (row_.index) {
    case kModifyRulePage:
      return kBackToOperation;
    default:
      return kDefaultMove;
  }
}

}  // namespace corvane
