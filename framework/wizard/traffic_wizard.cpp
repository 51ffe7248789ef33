#include "framework/wizard/traffic_wizard.h"

#include <string>

#include "platform/ui/gdi.h"

namespace framework {

IMPLEMENT_DYNAMIC(CTrafficWizard, CPropertySheet)

CTrafficWizard::CTrafficWizard(const WizardContext& context)
    : CPropertySheet(std::string(context.constants->sheetCaption), nullptr, 0),
      CDeviceRecordStore(static_cast<std::size_t>(MaxDeviceRecords(context.constants->variant))),
      context_(context) {}

CTrafficWizard::~CTrafficWizard() = default;

BOOL CTrafficWizard::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  SetIcon(LoadIcon(context_.resources, MAKEINTRESOURCE(context_.constants->wizardIcon)), TRUE);
  if (CWnd* help = GetDlgItem(IDHELP))
    help->ShowWindow(SW_HIDE);
  return result;
}

}  // namespace framework
