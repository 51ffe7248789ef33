// The two console commands of the Tessmar module, as their classes run them:
// the binding wizard (CTessmarFunc) and the Function Customization dialog
// (CTessmarCfg). Each runs modally on the calling (UI) thread and returns
// when its window closes, however it was closed.
#pragma once

#include "binding/shared_state.h"

namespace tessmar {

// Builds the sheet and its five pages, in this order: device, survey mode,
// binding table, port settings, global parameters; runs them from the device
// page; destroys the pages in reverse order, then the sheet. The context's
// resources are the current resource module meanwhile.
void RunTessmarWizard(const TessmarContext& context);

// Runs the Function Customization dialog of `resources`' module.
void RunFunctionCustomization(HINSTANCE resources);

}  // namespace tessmar
