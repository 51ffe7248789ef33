#include "framework/wizard/command_run.h"

#include "framework/device_page/traffic_dev_sel.h"
#include "platform/ui/resource_handle.h"

namespace framework {

void RunTrafficWizard(const WizardContext& context, const FeaturePageFactory& makeFeaturePage) {
  const platform::ui::ResourceScope resources(context.resources);
  // Destroyed in reverse order: the feature page, the device page, the sheet.
  CTrafficWizard sheet(context);
  CTrafficDevSel devicePage(context, sheet);
  const std::unique_ptr<CPropertyPage> featurePage = makeFeaturePage(context, sheet);
  sheet.AddPage(&devicePage);
  if (featurePage)
    sheet.AddPage(featurePage.get());
  sheet.SetWizardMode();
  sheet.SetActivePage(&devicePage);
  (void)sheet.DoModal();  // the wizard saves nothing itself: any way out is the same
}

}  // namespace framework
