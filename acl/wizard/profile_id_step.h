// CACLStep3: page 4 of the ACL wizard. No Next leads to it: Back on a
// profile definition page passes through it on the way to the add-profile
// page (page 3), so it is activated but never shown. It keeps its place so
// that the pages' indexes stay fixed, and its activation changes nothing
// another page reads: it offers the free profile IDs of the current mode in
// its own box.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include "acl/wizard/acl_wizard.h"
#include "platform/ui/controls.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kProfileIdPageDialog = 206;

class CACLStep3 : public CPropertyPage {
  DECLARE_DYNAMIC(CACLStep3)
 public:
  explicit CACLStep3(CACLWizard& sheet);
  ~CACLStep3() override;

  // The ACL mode of the last activation (kAccessProfileMode or
  // kCpuProfileMode); 0 before the first.
  int m_nAclMode = 0;

  CComboBox m_profileIds;  // 216: the profile IDs on offer
  CComboBox m_tagModes;    // 217: "Tagged", "UNTagged"
  CComboBox m_protocols;   // 218: "ICMP", ..., "ProtocolID"

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // "Ethernet ACL" checked; the tag box shown with its first entry, the
  // protocol box hidden.
  BOOL OnInitDialog() override;
  // Back and Next; the mode; the profile IDs of the mode, less those on the
  // switch (ACLWizardState::m_nUsedProfileIds).
  BOOL OnSetActive() override;

 private:
  void OfferProfileIds();

  CACLWizard& sheet_;
};

}  // namespace corvane
