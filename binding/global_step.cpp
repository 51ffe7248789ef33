#include "binding/global_step.h"

namespace tessmar {
namespace {

constexpr int kDevicePageIndex = 0;

}  // namespace

IMPLEMENT_DYNAMIC(CTessmarSTEP4, CPropertyPage)

BEGIN_MESSAGE_MAP(CTessmarSTEP4, CPropertyPage)
ON_BN_CLICKED(kConfigureNextDeviceId, OnConfigureNextDevice)
END_MESSAGE_MAP()

CTessmarSTEP4::CTessmarSTEP4(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage)
    : CPropertyPage(kGlobalPageDialog), sheet_(sheet), devicePage_(devicePage) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP4::~CTessmarSTEP4() = default;

BOOL CTessmarSTEP4::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  m_switch = devicePage_.Chosen();
  sheet_.m_bApplied = false;
  m_nNextDevice = 0;
  return CPropertyPage::OnSetActive();
}

BOOL CTessmarSTEP4::OnWizardFinish() {
  m_switch.ip.clear();
  if (m_nNextDevice) {
    sheet_.SetActivePage(kDevicePageIndex);
    return FALSE;
  }
  return CPropertyPage::OnWizardFinish();
}

void CTessmarSTEP4::OnConfigureNextDevice() {
  m_nNextDevice = 1;
  (void)OnWizardFinish();
}

}  // namespace tessmar
