// CTessmarSTEP4: the binding wizard's last page, as far as the wizard's
// flow goes: shown, it copies the chosen switch and clears the sheet's
// applied flag; Finish closes the wizard, and "Configure Next Device" goes
// back to the device page with every choice kept. The global settings, the
// files it loads and Apply to Switch are the page's own work and come with
// its readers and writers.
//
// UI thread. The sheet and the device page must outlive the page.
#pragma once

#include "binding/device_step.h"
#include "binding/shared_state.h"
#include "binding/tessmar_wizard.h"
#include "platform/ui/property_sheet.h"

namespace tessmar {

inline constexpr UINT kGlobalPageDialog = 209;
inline constexpr int kConfigureNextDeviceId = 251;

class CTessmarSTEP4 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP4)
 public:
  CTessmarSTEP4(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage);
  ~CTessmarSTEP4() override;

  // 1 after "Configure Next Device"; cleared on every activation.
  int m_nNextDevice = 0;
  // The switch of the page, copied from the device page at each activation.
  ChosenSwitch m_switch;

 protected:
  // Back and Finish; the switch copied; the sheet's applied flag and the
  // next-device flag cleared.
  BOOL OnSetActive() override;
  // Forgets the copied address; with the next-device flag the device page
  // becomes active and the wizard stays open.
  BOOL OnWizardFinish() override;

  void OnConfigureNextDevice();

  DECLARE_MESSAGE_MAP()

 private:
  CTessmarWIZARD& sheet_;
  const CTessmarSTEP1& devicePage_;
};

}  // namespace tessmar
