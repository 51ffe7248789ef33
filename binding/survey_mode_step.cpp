/*
 * Runs the wizard page where the user picks how binding entries are gathered. Each radio click
 * goes through ChooseMode, which writes the choice to the module's shared SurveyMode, shows the
 * matching explanation and enables the two address boxes only for Scan Mode. On Next in Scan Mode,
 * the boxes are read as dotted text and compared by number. The range is handed to the sheet only
 * when From is not above To.
 */
#include "binding/survey_mode_step.h"

#include "binding/ip_text.h"
#include "framework/device_page/caption_font.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

// The explanation of each mode.
constexpr const char* kAutoScanText =
    "Automatically query the selected switch's Forwarding table to generate an IP-MAC-Port "
    "binding table";
constexpr const char* kManuallyText = "Manually enter a single IP-MAC-Port binding entry to switch";
constexpr const char* kScanModeText =
    "Enter a range of IP address and Telvor will query the specified IP range only to get the "
    "IP-MAC-Port information";

// Returning -1 from OnWizardNext keeps the wizard on this page.
constexpr LRESULT kStay = -1;
constexpr WORD kFirstField = 0;

// Any value other than Manually or Scan Mode shows the Auto Scan explanation.
const char* ModeText(int mode) {
  switch (mode) {
    case kManually:
      return kManuallyText;
    case kScanMode:
      return kScanModeText;
    default:
      return kAutoScanText;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CTessmarSTEP2, CPropertyPage)

BEGIN_MESSAGE_MAP(CTessmarSTEP2, CPropertyPage)
ON_BN_CLICKED(kAutoScanId, OnAutoScan)
ON_BN_CLICKED(kManuallyId, OnManually)
ON_BN_CLICKED(kScanModeId, OnScanMode)
END_MESSAGE_MAP()

CTessmarSTEP2::CTessmarSTEP2(CTessmarWIZARD& sheet)
    : CPropertyPage(kSurveyPageDialog), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP2::~CTessmarSTEP2() = default;

void CTessmarSTEP2::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kModeTextId, m_modeText);
  DDX_Control(dx, kModeGroupId, m_modeGroup);
  DDX_Control(dx, kRangeGroupId, m_rangeGroup);
  DDX_Control(dx, kFromIpId, m_fromIp);
  DDX_Control(dx, kToIpId, m_toIp);
}

BOOL CTessmarSTEP2::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the control members, so they can be used
  // after it.
  CPropertyPage::OnInitDialog();
  m_fromIp.SetAddress(0, 0, 0, 0);
  m_toIp.SetAddress(0, 0, 0, 0);
  framework::SetCaptionFont(captionFont_, m_modeGroup);
  framework::SetCaptionFont(captionFont_, m_rangeGroup);
  // Every run starts in Auto Scan, whatever the run before chose.
  CheckRadioButton(kAutoScanId, kScanModeId, kAutoScanId);
  // Since Auto Scan is not Scan Mode, this also disables both address boxes.
  ChooseMode(kAutoScan);
  return TRUE;
}

BOOL CTessmarSTEP2::OnSetActive() {
  // This runs on each showing of the page, so Back and Next come back after another page changed
  // them.
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void CTessmarSTEP2::ChooseMode(int mode) {
  sheet_.Shared().SurveyMode = mode;
  m_modeText.SetWindowText(ModeText(mode));
  m_fromIp.EnableWindow(mode == kScanMode);
  m_toIp.EnableWindow(mode == kScanMode);
}

void CTessmarSTEP2::OnAutoScan() {
  // SurveyMode changes only when the button really ends up checked.
  if (IsDlgButtonChecked(kAutoScanId) == BST_CHECKED)
    ChooseMode(kAutoScan);
}

void CTessmarSTEP2::OnManually() {
  if (IsDlgButtonChecked(kManuallyId) == BST_CHECKED)
    ChooseMode(kManually);
}

void CTessmarSTEP2::OnScanMode() {
  // If Scan Mode is left unchecked, the boxes are disabled but SurveyMode is left as it was.
  if (IsDlgButtonChecked(kScanModeId) != BST_CHECKED) {
    m_fromIp.EnableWindow(FALSE);
    m_toIp.EnableWindow(FALSE);
    return;
  }
  ChooseMode(kScanMode);
  m_fromIp.SetFieldFocus(kFirstField);
}

std::string CTessmarSTEP2::DottedText(const CIPAddressCtrl& box) {
  BYTE b1 = 0, b2 = 0, b3 = 0, b4 = 0;  // a blank field reads as 0
  (void)box.GetAddress(b1, b2, b3, b4);
  return std::to_string(b1) + "." + std::to_string(b2) + "." + std::to_string(b3) + "." +
         std::to_string(b4);
}

LRESULT CTessmarSTEP2::OnWizardNext() {
  if (sheet_.Shared().SurveyMode != kScanMode)
    return CPropertyPage::OnWizardNext();
  m_strFromIp = DottedText(m_fromIp);
  m_strToIp = DottedText(m_toIp);
  if (IpTextToNumber(m_strFromIp) > IpTextToNumber(m_strToIp)) {
    AfxMessageBox(platform::resources::FindString(sheet_.Context().resources, kInvalidIpMessage)
                      .value_or(std::string()),
                  MB_OK);
    m_fromIp.SetFieldFocus(kFirstField);
    // The page's strings already hold the refused range, but the sheet's strings still hold their
    // earlier values.
    return kStay;
  }
  // The sheet receives the range only here, so Auto Scan and Manually leave its strings untouched.
  sheet_.m_strFromIp = m_strFromIp;
  sheet_.m_strToIp = m_strToIp;
  return CPropertyPage::OnWizardNext();
}

}  // namespace tessmar
