/*
 * Runs the ACL wizard modally with the context's resources in scope, building the sheet first and
 * then its page set.
 */
#include "acl/wizard/acl_command.h"

#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/page_table.h"
#include "framework/wizard/wizard_run.h"
#include "platform/ui/resource_handle.h"

namespace corvane {

void RunAclWizard(const framework::WizardContext& context) {
  const platform::ui::ResourceScope resources(context.resources);
  // The pages go before the sheet.
  CACLWizard sheet(context);
  // Declared after the sheet, so it is destroyed before the sheet it refers to.
  const AclPageSet pages(sheet);
  framework::RunWizardSheet(sheet, pages.Pages());
}

}  // namespace corvane
