#include "framework/wizard/command_run.h"

#include "framework/device_page/traffic_dev_sel.h"
#include "framework/wizard/wizard_run.h"
#include "platform/ui/resource_handle.h"

namespace framework {

void RunTrafficWizard(const WizardContext& context, const FeaturePageFactory& makeFeaturePage) {
  const platform::ui::ResourceScope resources(context.resources);
  // Destroyed in reverse order: the feature page, the device page, the sheet.
  CTrafficWizard sheet(context);
  CTrafficDevSel devicePage(context, sheet);
  const std::unique_ptr<CPropertyPage> featurePage = makeFeaturePage(context, sheet);
  RunWizardSheet(sheet, {&devicePage, featurePage.get()});
}

}  // namespace framework
