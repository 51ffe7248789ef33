// What a feature wizard's pages need to know of the module that runs them.
#pragma once

#include "framework/plugin/plugin_identity.h"
#include "platform/ui/basic_types.h"

namespace framework {

// The opened submap id by which the console says that no submap is open.
inline constexpr LONG kNoOpenedSubmap = -1;

struct WizardContext {
  // The module's constants (dialog and string ids, feature value, variant).
  const WizardConstants* constants = nullptr;
  // The module whose string tables, templates, icons and bitmaps the pages use.
  HINSTANCE resources = nullptr;
  // The submap the console last reported as opened; kNoOpenedSubmap for none.
  LONG openedSubmapId = 0;
};

}  // namespace framework
