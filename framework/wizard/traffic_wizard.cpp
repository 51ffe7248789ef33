/*
 * Builds the wizard sheet of the feature plug-ins from a WizardContext. Its caption and device
 * record room come from the context's constants, and the shared icon and Help setup runs after the
 * base dialog initialisation.
 */
#include "framework/wizard/traffic_wizard.h"

#include <string>

#include "framework/wizard/wizard_run.h"

namespace framework {

IMPLEMENT_DYNAMIC(CTrafficWizard, CPropertySheet)

CTrafficWizard::CTrafficWizard(const WizardContext& context)
    : CPropertySheet(std::string(context.constants->sheetCaption), nullptr, 0),
      CDeviceRecordStore(static_cast<std::size_t>(MaxDeviceRecords(context.constants->variant))),
      context_(context) {}

CTrafficWizard::~CTrafficWizard() = default;

BOOL CTrafficWizard::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  ShowWizardIconWithoutHelp(*this, context_.resources, context_.constants->wizardIcon);
  return result;
}

}  // namespace framework
