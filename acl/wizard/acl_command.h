// The command of the class CCorvaneCfg ("&ACL Manager..."): the ACL wizard.
#pragma once

#include "framework/device_page/wizard_context.h"

namespace corvane {

// Builds the sheet and its eighteen pages (page_table.h), in wizard mode,
// runs it modally on the calling (UI) thread from page 0 and destroys the
// pages in reverse order, then the sheet. Returns when the sheet closes,
// however it was closed. `context.resources` is the current resource module
// meanwhile.
void RunAclWizard(const framework::WizardContext& context);

}  // namespace corvane
