// The command of a feature plug-in module: its wizard with the module's
// constants, resources and opened submap. A module's row names
// RunPlugInWizard<ItsFeaturePage> as its command.
#pragma once

#include <memory>
#include <type_traits>

#include "framework/plugin/plugin_module.h"
#include "framework/wizard/command_run.h"

namespace framework {

// The feature page type must be constructible from (context, sheet) or from
// the context alone.
template <class FeaturePage>
void RunPlugInWizard() {
  const WizardContext context{.constants = &ThisPlugIn().wizard,
                              .resources = PlugInResourceInstance(),
                              .openedSubmapId = g_lOpenedSubmapID};
  RunTrafficWizard(context, [](const WizardContext& pageContext, CTrafficWizard& sheet) {
    std::unique_ptr<CPropertyPage> page;
    if constexpr (std::is_constructible_v<FeaturePage, const WizardContext&, CTrafficWizard&>)
      page = std::make_unique<FeaturePage>(pageContext, sheet);
    else
      page = std::make_unique<FeaturePage>(pageContext);
    return page;
  });
}

}  // namespace framework
