#include "binding/binding_step.h"

#include "binding/rescan_rule.h"

namespace tessmar {

IMPLEMENT_DYNAMIC(CTessmarSTEP3, CPropertyPage)

CTessmarSTEP3::CTessmarSTEP3(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage)
    : CPropertyPage(kBindingPageDialog), sheet_(sheet), devicePage_(devicePage) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP3::~CTessmarSTEP3() = default;

BOOL CTessmarSTEP3::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_switch = devicePage_.Chosen();
  const TessmarModuleState& shared = sheet_.Shared();
  if (MustRescan({.surveyMode = shared.SurveyMode,
                  .lastSurveyMode = m_nLastSurveyMode,
                  .range = sheet_.m_strFromIp + sheet_.m_strToIp,
                  .lastRange = m_strLastRange,
                  .deviceChanged = shared.DeviceChanged,
                  .applied = sheet_.m_bApplied})) {
    StartScan();
  }
  return CPropertyPage::OnSetActive();
}

void CTessmarSTEP3::StartScan() {
  if (sheet_.Shared().SurveyMode == kScanMode) {
    m_strFromIp = sheet_.m_strFromIp;
    m_strToIp = sheet_.m_strToIp;
  }
  ++surveysStarted_;
}

LRESULT CTessmarSTEP3::OnWizardNext() {
  m_nLastSurveyMode = sheet_.Shared().SurveyMode;
  sheet_.Shared().DeviceChanged = false;
  return CPropertyPage::OnWizardNext();
}

LRESULT CTessmarSTEP3::OnWizardBack() {
  m_nLastSurveyMode = sheet_.Shared().SurveyMode;
  m_strLastRange = m_strFromIp + m_strToIp;
  sheet_.Shared().DeviceChanged = false;
  return CPropertyPage::OnWizardBack();
}

void CTessmarSTEP3::OnCancel() {
  m_switch.ip.clear();
  CPropertyPage::OnCancel();
}

}  // namespace tessmar
