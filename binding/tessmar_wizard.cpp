/*
 * Builds the wizard sheet with a fixed caption, and after the base initialisation sets the wizard
 * icon and hides Help.
 */
#include "binding/tessmar_wizard.h"

#include "framework/wizard/wizard_run.h"

namespace tessmar {

IMPLEMENT_DYNAMIC(CTessmarWIZARD, CPropertySheet)

CTessmarWIZARD::CTessmarWIZARD(const TessmarContext& context)
    : CPropertySheet(kSheetCaption, nullptr, 0), context_(context) {}

CTessmarWIZARD::~CTessmarWIZARD() = default;

BOOL CTessmarWIZARD::OnInitDialog() {
  // The base initialisation runs first, so the sheet window and its buttons exist before the icon
  // and Help changes are made.
  const BOOL result = CPropertySheet::OnInitDialog();
  framework::ShowWizardIconWithoutHelp(*this, context_.resources, kWizardIcon);
  return result;
}

}  // namespace tessmar
