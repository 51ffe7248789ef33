// CTrafficWizard: the wizard sheet of every feature plug-in. It carries the
// devices chosen on the device selection page to the feature page.
//
// UI thread. Lives for one run of the command, with its pages.
#pragma once

#include "framework/device_page/device_record.h"
#include "framework/device_page/wizard_context.h"
#include "platform/ui/property_sheet.h"

namespace framework {

class CTrafficWizard : public CPropertySheet, public CDeviceRecordStore {
  DECLARE_DYNAMIC(CTrafficWizard)
 public:
  // A sheet with the deliverable's caption and record room (10 or 20 by the
  // selection variant), no parent, first page 0.
  explicit CTrafficWizard(const WizardContext& context);
  ~CTrafficWizard() override;

  // The base initialisation, then the wizard icon as the sheet's large icon
  // and the Help button hidden.
  BOOL OnInitDialog() override;

  // The run's module, constants and opened submap.
  [[nodiscard]] const WizardContext& Context() const { return context_; }

 private:
  WizardContext context_;
};

}  // namespace framework
