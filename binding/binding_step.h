// CTessmarSTEP3: the binding wizard's binding table page, as far as the
// wizard's flow goes: it copies the chosen switch when shown, decides
// whether to survey the switch again (MustRescan) and records what that
// decision compares when it is left. The survey, the lists and their editing
// are the page's own work and come with its readers.
//
// UI thread. The sheet and the device page must outlive the page.
#pragma once

#include <string>

#include "binding/device_step.h"
#include "binding/shared_state.h"
#include "binding/tessmar_wizard.h"
#include "platform/ui/property_sheet.h"

namespace tessmar {

inline constexpr UINT kBindingPageDialog = 210;

class CTessmarSTEP3 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP3)
 public:
  CTessmarSTEP3(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage);
  ~CTessmarSTEP3() override;

  // The switch of the page, copied from the device page at each activation.
  ChosenSwitch m_switch;
  // The SurveyMode in force when the page was last left (0 before).
  int m_nLastSurveyMode = kNoSurveyMode;
  // The range of the current Scan Mode survey, copied from the sheet when
  // it starts.
  std::string m_strFromIp;
  std::string m_strToIp;
  // The range above joined into one text when the page was last left by Back.
  std::string m_strLastRange;

  // How many surveys the page started in this run.
  [[nodiscard]] int SurveysStarted() const { return surveysStarted_; }

 protected:
  // Back and Next; the switch copied; a survey started when MustRescan says.
  BOOL OnSetActive() override;
  // Record the mode; DeviceChanged cleared.
  LRESULT OnWizardNext() override;
  // Record the mode and the range; DeviceChanged cleared.
  LRESULT OnWizardBack() override;
  // Forgets the copied address.
  void OnCancel() override;

 private:
  void StartScan();

  CTessmarWIZARD& sheet_;
  const CTessmarSTEP1& devicePage_;
  int surveysStarted_ = 0;
};

}  // namespace tessmar
