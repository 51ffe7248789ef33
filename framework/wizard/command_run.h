// The command run of a feature plug-in: IConsolePlugIn::Execute builds the
// feature wizard (device selection page, then the feature page), runs it
// modally on the calling (UI) thread and destroys it before returning.
#pragma once

#include <functional>
#include <memory>

#include "framework/device_page/wizard_context.h"
#include "framework/wizard/traffic_wizard.h"
#include "platform/ui/property_sheet.h"

namespace framework {

// Makes a run's feature page; the sheet is the run's, for the page to read
// the chosen devices from.
using FeaturePageFactory =
    std::function<std::unique_ptr<CPropertyPage>(const WizardContext&, CTrafficWizard&)>;

// Runs the wizard once; returns when it closes, whichever button closed it.
// The run's resources are the current resource module meanwhile.
void RunTrafficWizard(const WizardContext& context, const FeaturePageFactory& makeFeaturePage);

}  // namespace framework
