// CTessmarSTEP2: the binding wizard's second page. The user chooses how the
// binding table page gathers candidate entries (Auto Scan, Manually, Scan
// Mode); the choice goes into the module's SurveyMode at once. In Scan Mode
// Next checks the IP range (From not above To, by number) and hands it to
// the sheet.
//
// UI thread. The sheet must outlive the page. One page per wizard run.
#pragma once

#include <string>

#include "binding/tessmar_wizard.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/property_sheet.h"

namespace tessmar {

// Dialog and control ids of the page.
inline constexpr UINT kSurveyPageDialog = 207;
inline constexpr int kModeTextId = 250;
inline constexpr int kModeGroupId = 253;
inline constexpr int kAutoScanId = 223;
inline constexpr int kManuallyId = 224;
inline constexpr int kScanModeId = 225;
inline constexpr int kRangeGroupId = 254;
inline constexpr int kFromIpId = 226;
inline constexpr int kToIpId = 227;

inline constexpr UINT kInvalidIpMessage = 137;  // "Invalid IP Address!"

class CTessmarSTEP2 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP2)
 public:
  explicit CTessmarSTEP2(CTessmarWIZARD& sheet);
  ~CTessmarSTEP2() override;

  // The range Next read from the two address boxes ("%d.%d.%d.%d").
  std::string m_strFromIp;
  std::string m_strToIp;

  CStatic m_modeText;
  CButton m_modeGroup;
  CButton m_rangeGroup;
  CIPAddressCtrl m_fromIp;
  CIPAddressCtrl m_toIp;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Both boxes 0.0.0.0 and disabled, bold group captions, Auto Scan chosen.
  BOOL OnInitDialog() override;
  // Back and Next.
  BOOL OnSetActive() override;
  // In Scan Mode: the range, refused with its message when From is above To.
  LRESULT OnWizardNext() override;

  void OnAutoScan();
  void OnManually();
  void OnScanMode();

  DECLARE_MESSAGE_MAP()

 private:
  // SurveyMode := `mode`, its explanation shown, the range boxes enabled in
  // Scan Mode only.
  void ChooseMode(int mode);
  [[nodiscard]] static std::string DottedText(const CIPAddressCtrl& box);

  CTessmarWIZARD& sheet_;
  CFont captionFont_;
};

}  // namespace tessmar
