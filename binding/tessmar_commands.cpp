#include "binding/tessmar_commands.h"

#include "binding/binding_step.h"
#include "binding/customization_dialog.h"
#include "binding/device_step.h"
#include "binding/global_step.h"
#include "binding/port_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tessmar_wizard.h"
#include "framework/wizard/wizard_run.h"
#include "platform/ui/resource_handle.h"

namespace tessmar {

void RunTessmarWizard(const TessmarContext& context) {
  const platform::ui::ResourceScope resources(context.resources);
  // Locals go in reverse order: the pages from the last one, then the sheet.
  CTessmarWIZARD sheet(context);
  CTessmarSTEP1 devicePage(sheet);
  CTessmarSTEP2 surveyModePage(sheet);
  CTessmarSTEP3 bindingPage(sheet, devicePage);
  CTessmarSTEP34 portPage(sheet, devicePage);
  CTessmarSTEP4 globalPage(sheet, devicePage);
  framework::RunWizardSheet(sheet,
                            {&devicePage, &surveyModePage, &bindingPage, &portPage, &globalPage});
}

void RunFunctionCustomization(HINSTANCE resources) {
  const platform::ui::ResourceScope scope(resources);
  CFunctionCustomizationDlg dialog(resources);
  (void)dialog.DoModal();  // every change is written at once: any way out is the same
}

}  // namespace tessmar
