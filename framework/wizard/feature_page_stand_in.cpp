/*
 * Builds its page from the context's feature page dialog, loaded from the context's resource
 * module rather than the current one. On each activation it sets Back and Finish on the parent
 * sheet, when there is one, before the base activation runs.
 */
#include "framework/wizard/feature_page_stand_in.h"

namespace framework {

IMPLEMENT_DYNAMIC(CFeaturePageStandIn, CPropertyPage)

CFeaturePageStandIn::CFeaturePageStandIn(const WizardContext& context)
    : CPropertyPage(context.constants->featurePageDialog) {
  SetTemplateInstance(context.resources);
}

CFeaturePageStandIn::~CFeaturePageStandIn() = default;

BOOL CFeaturePageStandIn::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return CPropertyPage::OnSetActive();
}

}  // namespace framework
