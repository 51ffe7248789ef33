// The feature page of a module whose feature page is not built yet: an empty
// page on the deliverable's feature page template that offers only Back and
// Finish.
#pragma once

#include "framework/device_page/wizard_context.h"
#include "platform/ui/property_sheet.h"

namespace framework {

class CFeaturePageStandIn : public CPropertyPage {
  DECLARE_DYNAMIC(CFeaturePageStandIn)
 public:
  explicit CFeaturePageStandIn(const WizardContext& context);
  ~CFeaturePageStandIn() override;

 protected:
  BOOL OnSetActive() override;
};

}  // namespace framework
